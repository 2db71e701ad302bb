/** Colour arithmetic. Except for `parseColour`, everything here takes and gives colours as "#rrggbb". */

export const WHITE = "#ffffff";
export const BLACK = "#000000";

const COLOUR_TEXT = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/;
const READABLE_STEPS = 20;

type Channels = readonly [red: number, green: number, blue: number];

/** The colour that three or six hexadecimal digits name, with or without "#"; null for any other text. */
export function parseColour(text: string): string | null {
  const digits = COLOUR_TEXT.exec(text.trim().toLowerCase())?.[1];
  if (!digits) return null;
  return `#${digits.length === 3 ? digits.replace(/./g, "$&$&") : digits}`;
}

/** The colour that lies `share` (0 to 1) of the way from one colour to another. */
export function mix(from: string, to: string, share: number): string {
  const start = channels(from);
  const end = channels(to);
  const digits = (index: 0 | 1 | 2) => {
    const value = Math.round(start[index] + (end[index] - start[index]) * share);
    return Math.max(0, Math.min(255, value)).toString(16).padStart(2, "0");
  };
  return `#${digits(0)}${digits(1)}${digits(2)}`;
}

/** The WCAG 2 contrast ratio, from 1 to 21. */
export function contrast(one: string, other: string): number {
  const first = luminance(one);
  const second = luminance(other);
  return (Math.max(first, second) + 0.05) / (Math.min(first, second) + 0.05);
}

/** The colour, moved towards the ink only as far as it takes to stand out from the ground by `ratio`. */
export function readable(colour: string, ground: string, ink: string, ratio: number): string {
  for (let step = 0; step <= READABLE_STEPS; step++) {
    const candidate = mix(colour, ink, step / READABLE_STEPS);
    if (contrast(candidate, ground) >= ratio) return candidate;
  }
  return ink;
}

/** Whether white text reads at least as well on the colour as black text. */
export function isDark(colour: string): boolean {
  return contrast(colour, WHITE) >= contrast(colour, BLACK);
}

function channels(colour: string): Channels {
  const value = Number.parseInt(colour.slice(1), 16);
  return [value >> 16, (value >> 8) & 0xff, value & 0xff];
}

function luminance(colour: string): number {
  const [red, green, blue] = channels(colour);
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

function linear(channel: number): number {
  const share = channel / 255;
  return share <= 0.04045 ? share / 12.92 : ((share + 0.055) / 1.055) ** 2.4;
}
