// The window, the settings, shortcuts and updates.

import type { Caller } from "./caller.ts";

export type Theme = "system" | "light" | "dark" | "custom";
export type IslandSize = "small" | "default" | "large" | "larger";
export type Edge = "top" | "left" | "right";
export type RestItem = "time" | "cpu" | "gpu" | "memory";
export type ShortcutAction = "togglePanel" | "search" | "approve" | "deny";
export type TrayItem = "open" | "connect" | "pause";
export type SettingsPage = "ms-settings:network-wifi" | "ms-settings:bluetooth" | "ms-settings:privacy-notifications";

export interface Binding {
  keys: string;
  enabled: boolean;
}

/** The unions name what the page writes. The program does not check them, so an edited file can bring other texts. */
export interface Settings {
  /** A language code; empty follows the system. */
  language: string;
  theme: Theme;
  /** The background of the theme "custom". */
  colour: string;
  /** Empty for the built-in accent colour. */
  accent: string;
  size: IslandSize;
  edge: Edge;
  /** The island's place along its edge, 0 to 1. */
  spot: number;
  hideFullscreen: boolean;
  atRest: RestItem[];
  /** Empty until the user has chosen. */
  search: "" | "on" | "off";
  notices: boolean;
  mascot: boolean;
  clipboard: boolean;
  /** "primary", "cursor" or the key of a `MonitorChoice`. */
  screen: string;
  autostart: boolean;
  phoneWhen: "away" | "always";
  updates: boolean;
  hooksInstalled: boolean;
  planRelayInstalled: boolean;
  shortcuts: Partial<Record<ShortcutAction, Binding>>;
  agyApprovalsEnabled: boolean;
}

export interface ScreenInfo {
  x: number;
  y: number;
  width: number;
  height: number;
  scale: number;
}

export interface Anchor {
  /** The island's centre along its edge, in CSS pixels. */
  at: number;
}

export interface BootInfo {
  settings: Settings;
  screen: ScreenInfo;
  version: string;
  hookPath: string;
  cursorPoll: boolean;
  /** Some installed integration has to be written again. */
  outdated: boolean;
  topPanel: number;
  /** This copy can install updates. */
  updates: boolean;
  anchor: Anchor;
}

export interface MonitorChoice {
  key: string;
  label: string;
}

export interface ShortcutStatus {
  id: ShortcutAction;
  status: "active" | "off" | "inUse" | "duplicate" | "invalid" | "typesCharacter";
  /** With "typesCharacter": what the combination types. */
  typed?: string;
  /** The combination that was registered in its place. */
  instead?: string;
}

export interface Offer {
  version: string;
  file: string;
  size: number;
  sha256: string;
  /** Release notes by language code. */
  notes: Record<string, string>;
}

export interface ShellEvents {
  /** The pointer in CSS pixels, while the island is open. */
  cursor: { x: number; y: number };
  "closed-hover": null;
  "clicked-away": null;
  placed: Anchor;
  "screen-changed": null;
  tray: TrayItem;
  shortcut: ShortcutAction;
  "settings-changed": Settings;
  update: Offer;
}

export const shellCalls = (call: Caller) => ({
  boot: () => call.logged<BootInfo>("boot"),
  save: (settings: Settings) => call.logged("save_settings", { settings }),
  setSystemLanguages: (languages: readonly string[]) => call.logged("set_system_languages", { languages }),
  log: (message: string) => call.logged("log_line", { message }),

  setCollapsed: (collapsed: boolean, x = 0, y = 0, width = 0, height = 0) =>
    call.logged("set_collapsed", { collapsed, x, y, width, height }),
  setRect: (x: number, y: number, width: number, height: number) =>
    call.logged("set_island_rect", { x, y, width, height }),
  reposition: () => call.logged("reposition"),
  /** True when the zoom was changed. */
  fitZoom: (dpr: number) => call.logged<boolean>("fit_zoom", { dpr }),
  focusWindow: (focused: boolean) => call.logged("focus_window", { focused }),
  monitors: () => call.logged<MonitorChoice[]>("list_monitors"),

  shortcuts: () => call.logged<ShortcutStatus[]>("shortcuts_status"),
  holdAnswerKeys: (on: boolean) => call.logged("hold_answer_keys", { on }),

  openSettingsPage: (page: SettingsPage) => call.logged("open_settings_page", { page }),
  openUrl: (url: string) => call.logged("open_url", { url }),
  chime: () => call.logged("chime"),
  reportProblem: () => call.logged("report_problem"),

  /** Null when there is nothing newer. Rejects. */
  updateCheck: () => call.raw<Offer | null>("update_check"),
  /** Ends the program when it succeeds. Rejects. */
  updateInstall: () => call.raw("update_install"),
});
