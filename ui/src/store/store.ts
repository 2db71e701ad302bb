import type { ComponentChildren } from "preact";
import type { Bridge, Edge, IslandApi, Settings } from "../bridge/index.ts";
import { chooseLanguage } from "../texts/index.ts";
import type { Look } from "../theme/index.ts";
import type { Mood } from "../widgets/index.ts";
import type { Extension, Facts, Happening, Mode, Module, Panel, SlotName } from "./extension.ts";
import { Extensions } from "./extensions.ts";
import { Heartbeat } from "./heartbeat.ts";
import { Placement } from "./placement.ts";
import { appearance, withDefaults } from "./settings.ts";
import { start } from "./start.ts";
import { Timers } from "./timers.ts";

/** The key of the text that the mode "ok" shows. */
export type Outcome = "approved" | "denied" | "answered" | "alwaysDone" | "updated";

const ANSWERED_MS = 1100;
const UPDATED_MS = 3500;
const JUST_FINISHED_MS = 8000;
/** The program may report a press on the island as one beside it when the island shrinks under the pointer. */
const OWN_PRESS_MS = 400;
const LEAVE_GLANCE_MS = 180;
const LEAVE_MS = 900;
const LEAVE_SLOWLY_MS = 15_000;
/** People look elsewhere in the middle of their work in these. */
const SLOW_TO_LEAVE: Module[] = ["connect", "settings", "picture"];
const MAX_RECENT = 20;

/**
 * The page's one store: the settings, the island's mode and the ways between modes. Features keep their own data and
 * plug in with `register`. Every change, theirs too, ends with `notify`.
 */
export class IslandStore {
  readonly api: IslandApi;
  readonly extensions = new Extensions((message) => this.api.log(message));
  readonly placement = new Placement(this);
  readonly systemDark = matchMedia("(prefers-color-scheme: dark)");

  settings: Settings = withDefaults();
  dark = false;
  /** What the user's own colours change in the palette. */
  look: Look = {};
  /** The settings are known, so the island can appear in its place and its colours. */
  ready = false;
  version = "";
  /** This copy can update itself. */
  updates = false;

  mode: Mode = "rest";
  /** What the panel shows, or showed last. */
  module: Module = "agents";
  outcome: Outcome = "approved";
  /** A request came while its card was deferred; `close` and `settleOwed` show it. */
  owed = false;
  doneUntil = 0;
  /** Newest first. */
  recent: Happening[] = [];

  /** The pointer is over the island. */
  inside = false;
  /** The pointer has been over the island in this mode. Until then its being elsewhere closes nothing. */
  entered = false;
  /** A pointer button is down. */
  pressed = false;
  /** When the island was last pressed. */
  touched = 0;
  /** A text field has the keyboard. */
  typing = false;

  private readonly timers = new Timers();
  private readonly heartbeat = new Heartbeat(this);
  private readonly listeners = new Set<() => void>();

  /** `hosted` is false in an ordinary browser. */
  constructor(
    readonly bridge: Bridge,
    readonly hosted = true,
  ) {
    this.api = bridge.api;
  }

  /** Plugs a feature in, before `start`. */
  register(extension: Extension): void {
    this.extensions.all.push(extension);
  }

  start(): Promise<void> {
    return start(this);
  }

  /** Adds a redraw callback, and returns what removes it. */
  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** Redraws the island, runs the features' duties and arms the heartbeat. */
  notify(): void {
    for (const listener of this.listeners) listener();
    this.extensions.call("duty");
    this.heartbeat.arm();
  }

  /** Starts the timer of this name, in place of the one that runs. */
  after(name: string, delayMs: number, action: () => unknown): void {
    this.timers.start(name, delayMs, action);
  }

  /** As `after`, but a change of mode cancels it: a delayed close must not dismiss a card that came meanwhile. */
  afterInMode(name: string, delayMs: number, action: () => unknown): void {
    this.timers.start(name, delayMs, action, true);
  }

  /** A delayed close that a change of mode or module cancels, and so does the pointer's return. */
  leaveAfter(delayMs: number, action: () => void = () => this.close()): void {
    this.afterInMode("leave", delayMs, () => this.staysOpen || action());
  }

  stop(name: string): void {
    this.timers.stop(name);
  }

  fact<Name extends keyof Facts>(name: Name): Facts[Name] {
    return this.extensions.fact(name);
  }

  /** What the features put into the slot; null when that is nothing. */
  slot(name: SlotName): ComponentChildren {
    return this.extensions.slot(name);
  }

  /** The panel is open at this module. */
  shows(module: Module): boolean {
    return this.mode === "panel" && this.module === module;
  }

  get edge(): Edge {
    const { edge } = this.settings;
    return edge === "left" || edge === "right" ? edge : "top";
  }

  /** Some feature holds the island open: for a drop, a pairing or a dialog. */
  get holding(): boolean {
    return this.extensions.any("holds");
  }

  /** A new request is to be `owed`, not shown. */
  get cardDeferred(): boolean {
    return this.extensions.any("defersCard");
  }

  get justFinished(): boolean {
    return Date.now() < this.doneUntil;
  }

  get mood(): Mood {
    if (this.fact("waiting") > 0 || this.mode === "bell") return "wait";
    if (this.mode === "ok") return this.outcome === "denied" ? "work" : "done";
    if (this.justFinished) return "done";
    return this.fact("working") > 0 ? "work" : "idle";
  }

  /** Shows the tick of a finished session for a while, from the next `notify` on. */
  markFinished(): void {
    this.doneUntil = Date.now() + JUST_FINISHED_MS;
  }

  remember(kind: string, text: string, more = ""): void {
    const happening = { kind, text, more, at: Date.now() };
    this.recent = [happening, ...this.recent].slice(0, MAX_RECENT);
    this.extensions.call("remembered", happening);
  }

  /** Changes settings at once, and has the program save them. */
  change(changes: Partial<Settings>): void {
    this.settings = { ...this.settings, ...changes };
    this.api.save(this.settings);
    this.applySettings();
  }

  applySettings(): void {
    chooseLanguage(this.settings.language);
    const { dark, look } = appearance(this.settings, this.systemDark.matches);
    this.dark = dark;
    this.look = look;
    this.notify();
  }

  go(mode: Mode): void {
    this.show(mode, this.module);
  }

  /** Gives the keyboard back to the user's own window, unless the user came here by it. */
  openPanel(module: Module, { byKey = false } = {}): void {
    if (module !== "clipboard" && !byKey) this.type(false);
    this.show("panel", module);
    if (this.shows(module)) this.panel?.opened?.();
  }

  /** Shows the mode "ok" for a moment, and then the next request if one waits. */
  showOutcome(outcome: Outcome): void {
    const updated = outcome === "updated";
    this.outcome = outcome;
    this.go("ok");
    this.afterInMode("ok", updated ? UPDATED_MS : ANSWERED_MS, () => {
      this.showRequestOr(this.inside && !updated ? "glance" : "rest");
    });
  }

  close(): void {
    if (this.owed) this.settleOwed();
    else this.go("rest");
  }

  settleOwed(): void {
    this.owed = false;
    this.showRequestOr("rest");
  }

  /** The pointer is over the island, or beside it. */
  pointer(inside: boolean): void {
    if (inside) this.pointerInside();
    else if (!this.pressed) this.pointerOutside();
  }

  /** The program saw a press beside the island. */
  clickedAway(): void {
    if (Date.now() - this.touched < OWN_PRESS_MS || this.holding) return;
    if (this.mode === "glance" || this.mode === "panel") {
      this.inside = false;
      this.close();
    } else {
      this.extensions.modeView(this.mode)?.moveOn?.();
    }
  }

  /** Takes the keyboard for a text field, or gives it back to the window that had it. */
  type(on: boolean): void {
    if (this.typing === on) return;
    this.typing = on;
    if (!on) this.extensions.call("typingEnded");
    this.api.focusWindow(on);
    if (!on && !this.inside) this.pointer(false);
  }

  private get panel(): Panel | undefined {
    return this.mode === "panel" ? this.extensions.panel(this.module) : undefined;
  }

  private get staysOpen(): boolean {
    return this.typing || this.holding || this.panel?.lingers?.() === true;
  }

  private show(mode: Mode, module: Module): void {
    if (mode !== "panel") this.type(false);
    const { mode: before, panel: panelBefore } = this;
    if (module !== this.module) this.stop("leave");
    this.mode = mode;
    this.module = module;
    if (mode !== before) {
      this.entered = this.inside;
      this.timers.modeChanged();
      this.extensions.call("modeChanged", mode, before);
    }
    if (this.panel !== panelBefore) panelBefore?.left?.();
    this.placement.fitWindow();
    this.notify();
  }

  private showRequestOr(mode: Mode): void {
    if (this.fact("waiting") > 0) this.extensions.call("showRequest");
    else this.go(mode);
  }

  private pointerInside(): void {
    this.stop("leave");
    this.inside = true;
    this.entered = true;
    this.extensions.modeView(this.mode)?.hovered?.();
    if (this.mode === "rest") this.go("glance");
  }

  private pointerOutside(): void {
    this.inside = false;
    if (this.timers.runs("leave") || !this.entered || this.staysOpen) return;
    const view = this.extensions.modeView(this.mode);
    if (this.mode === "glance") this.leaveAfter(LEAVE_GLANCE_MS, () => this.go("rest"));
    else if (this.mode === "panel") this.leaveAfter(SLOW_TO_LEAVE.includes(this.module) ? LEAVE_SLOWLY_MS : LEAVE_MS);
    else if (view?.moveOn) this.leaveAfter(LEAVE_MS, () => view.moveOn?.());
  }
}
