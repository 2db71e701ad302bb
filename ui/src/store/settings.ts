import type { Settings } from "../bridge/index.ts";
import { isDark, type Look, parseColour, theme } from "../theme/index.ts";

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

/** The palette and what is laid over it. A background of the user's own decides between light and dark by itself. */
export function appearance(settings: Settings, systemDark: boolean): { dark: boolean; look: Look } {
  const colour = settings.theme === "custom" ? parseColour(settings.colour) : null;
  const dark = colour ? isDark(colour) : settings.theme === "dark" || (settings.theme !== "light" && systemDark);
  return { dark, look: theme(dark, colour ?? "", settings.accent) };
}
