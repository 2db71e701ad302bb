// All that a feature can plug into the island. The store and the frame know features through these types alone.

import type { ComponentChildren } from "preact";
import type { EventName, IslandEvents } from "../bridge/index.ts";

export type Mode = "rest" | "glance" | "card" | "ok" | "bell" | "news" | "panel";

/** The modes whose view a feature brings. The frame draws the others. */
export type FeatureMode = Exclude<Mode, "rest" | "glance" | "panel">;

export type Module =
  | "agents"
  | "limits"
  | "media"
  | "clipboard"
  | "shelf"
  | "timer"
  | "devices"
  | "servers"
  | "search"
  | "connect"
  | "settings"
  | "picture";

/** A place in one feature's view, or in the frame, that another feature fills. */
export type SlotName =
  | "glance.missedBell"
  | "glance.update"
  | "glance.countdown"
  | "glance.music"
  | "settings.offer"
  | "settings.phone"
  | "settings.version"
  | "connect.phones"
  | "connect.pairing"
  | "shelf.phone"
  | "picture.share"
  | "devices.phones";

/** Called at every redraw; null shows nothing. Not a component: for hooks, return an element of one. */
export type View = () => ComponentChildren;

export interface Panel {
  view: View;
  /** After every `openPanel` of this module, also when it was open already. */
  opened?(): void;
  /** The panel closed, or another module took its place. */
  left?(): void;
  /** While true, the pointer's leaving does not close this panel. A click away still does. */
  lingers?(): boolean;
}

export interface ModeView {
  view: View;
  /** The view is built anew, with its entry animation, whenever this changes. */
  key?(): string | number | undefined;
  /** The pointer is over the island. Called for each of its moves. */
  hovered?(): void;
  /** Makes the mode a passing one: called at a click away, and shortly after the pointer has left. */
  moveOn?(): void;
}

/** Use in per cent; `gpu` is null on a computer that does not tell it. */
export interface RestFigures {
  cpu: number;
  gpu: number | null;
  memory: number;
}

/** What the frame shows of the features. Each fact has one provider, and anyone may ask for it. */
export interface Facts {
  /** The number of pending requests. */
  waiting: number;
  /** The number of working sessions. */
  working: number;
  paused: boolean;
  /** Milliseconds left of the countdown, while it runs. */
  countdownLeft: number | null;
  /** Milliseconds on the stopwatch, while it counts. */
  stopwatchTime: number | null;
  missedBell: boolean;
  figures: RestFigures | null;
  /** Per cent used of the Claude plan's current five-hour window. */
  fiveHourUse: number | null;
  updateWaits: boolean;
  pairedPhones: number;
}

export const NO_FACTS: Facts = {
  waiting: 0,
  working: 0,
  paused: false,
  countdownLeft: null,
  stopwatchTime: null,
  missedBell: false,
  figures: null,
  fiveHourUse: null,
  updateWaits: false,
  pairedPhones: 0,
};

/** Something that happened lately: a finished turn, an answered request, a notice or a bell. */
export interface Happening {
  kind: string;
  text: string;
  more: string;
  at: number;
}

/** Called on every extension in the order of registration. What one throws is logged and stops no other. */
export interface Hooks {
  /** At start, after every `load` and before the first event: read local storage here. */
  restore(): void;
  /** At start, once events are heard: install handlers of the window here. */
  started(): void;
  /** At the end of every `notify`. Compare what is wanted with what is, and act only on a difference. */
  duty(): void;
  /** On every heartbeat. A `notify` follows. */
  tick(now: number): void;
  /** The mode has changed. A `notify` follows. */
  modeChanged(mode: Mode, before: Mode): void;
  /** The island has given the keyboard back. */
  typingEnded(): void;
  /** An entry has joined the recent list. */
  remembered(happening: Happening): void;
  /** A request waits and its turn has come: show its card. */
  showRequest(): void;
}

export type EventHandlers = { [Name in EventName]?: (payload: IslandEvents[Name]) => unknown };

/** A feature names only what it needs. */
export interface Extension extends Partial<Hooks> {
  panels?: Partial<Record<Module, Panel>>;
  modes?: Partial<Record<FeatureMode, ModeView>>;
  slots?: Partial<Record<SlotName, View>>;
  facts?: { [Name in keyof Facts]?: () => Facts[Name] };
  /** Several features may hear the same event. */
  events?: EventHandlers;
  /** At start, when the settings are known. Awaited. */
  load?(): Promise<unknown>;
  /** In how many milliseconds the next heartbeat is needed, if at all. Asked at every `notify`. */
  nextWake?(now: number): number | null;
  /** While true, neither the pointer's leaving nor a click away closes the island, and no bell takes it over. */
  holds?(): boolean;
  /** While true, a new request is owed its card instead of being shown at once. */
  defersCard?(): boolean;
}
