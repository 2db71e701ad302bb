import { BLACK, contrast, mix, parseColour, readable, WHITE } from "./colour.ts";

/** Custom properties, set inline on the island over those of its palette. */
export type Look = Record<`--${string}`, string>;

/** The light palette's accent, which also stands for "no accent chosen" among the swatches. */
export const QUILLET_BLUE = "#2563dc";
export const COLOUR_PRESETS = ["#14213d", "#12372a", "#3b1c32", "#f5ecd7", "#dbe7f3"] as const;
/** The empty one keeps the palette's own blue. */
export const ACCENT_PRESETS = ["", "#12a150", "#8b5cf6", "#e8590c", "#d6336c"] as const;

// As in palettes.css.
const LIGHT = { background: "#f7f7f9", accent: QUILLET_BLUE };
const DARK = { background: BLACK, accent: "#6fa4ff" };

const NEAR_BLACK = "#0f1015";
const TEXT_CONTRAST = 4.5;
const ACCENT_CONTRAST = 3;

/** What a background and an accent of the user's own change in the palette. An empty or invalid text chooses none. */
export function theme(dark: boolean, colourText: string, accentText: string): Look {
  const colour = parseColour(colourText);
  const accent = parseColour(accentText);
  if (!colour && !accent) return {};

  const palette = dark ? DARK : LIGHT;
  const background = colour ?? palette.background;
  const ink = inkOn(background, dark);
  return {
    ...(colour && surfaces(colour, ink, dark)),
    "--acc": readable(accent ?? palette.accent, background, ink, ACCENT_CONTRAST),
  };
}

function inkOn(background: string, dark: boolean): string {
  if (dark) return WHITE;
  return contrast(NEAR_BLACK, background) >= TEXT_CONTRAST ? NEAR_BLACK : BLACK;
}

function surfaces(colour: string, ink: string, dark: boolean): Look {
  const tile = mix(colour, ink, 0.09);
  return {
    "--bg": colour,
    "--tile": tile,
    "--tile2": mix(colour, ink, 0.18),
    "--ink": ink,
    "--soft": readable(mix(colour, ink, 0.6), tile, ink, TEXT_CONTRAST),
    "--on": dark ? BLACK : WHITE,
  };
}
