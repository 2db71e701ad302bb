import type { Settings } from "../bridge/index.ts";

/** The given settings over the defaults. */
export const withDefaults = (settings: Partial<Settings> = {}): Settings => ({
  language: "",
  theme: "system",
  colour: "#14213d",
  accent: "",
  size: "default",
  edge: "top",
  spot: 0.5,
  hideFullscreen: true,
  atRest: ["time"],
  search: "",
  notices: false,
  mascot: true,
  clipboard: false,
  screen: "primary",
  autostart: false,
  updates: true,
  phoneWhen: "away",
  hooksInstalled: false,
  planRelayInstalled: false,
  shortcuts: {},
  agyApprovalsEnabled: false,
  ...settings,
});
