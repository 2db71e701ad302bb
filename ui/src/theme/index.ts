export { contrast, isDark, mix, parseColour, readable } from "./colour.ts";
export { ACCENT_PRESETS, COLOUR_PRESETS, type Look, QUILLET_BLUE, theme } from "./theme.ts";
