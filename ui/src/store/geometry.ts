// Where the island lies in its window. All measures are CSS pixels of the page.

import type { Edge, RestItem } from "../bridge/index.ts";
import type { Mode, RestFigures } from "./extension.ts";

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export type Box = Point & Size;
export type FigureName = keyof RestFigures;

/** What the resting island shows between the mascot and its side mark. */
export interface RestContents {
  time: boolean;
  figures: FigureName[];
}

/** The program fits the zoom so that the page has this size on every monitor. */
export const WINDOW: Size = { width: 760, height: 500 };

export const MODE_WIDTHS: Record<Exclude<Mode, "rest">, number> = {
  glance: 320,
  card: 452,
  ok: 260,
  bell: 400,
  news: 400,
  panel: 628,
};

/** Kept free at both ends of the edge, for the flares and the shadow. */
const MARGIN = 22;
const REST_FLARE = 10;
const HOVER_SLACK = 4;
const HOVER_SLACK_BELOW = 6;
/** What the resting island can show of the computer's load, in its order. */
export const REST_FIGURES: readonly FigureName[] = ["cpu", "gpu", "memory"];

export function restContents(atRest: RestItem[], counting: boolean, figures: RestFigures | null): RestContents {
  return {
    time: counting || atRest.includes("time"),
    figures: REST_FIGURES.filter((name) => atRest.includes(name) && figures?.[name] !== null),
  };
}

export function restSize(edge: Edge, { time, figures }: RestContents): Size {
  return edge === "top"
    ? { width: 96 + (time ? 80 : 0) + 58 * figures.length, height: 32 }
    : { width: 40, height: 66 + (time ? 42 : 0) + 34 * figures.length };
}

/** The island touches its edge and is centred on the anchor as far as the margins allow. */
export function placeIsland(edge: Edge, anchor: number, { width, height }: Size): Box {
  const along = (size: number, length: number) =>
    Math.round(2 * Math.max(MARGIN, Math.min(length - size - MARGIN, anchor - size / 2))) / 2;
  if (edge === "top") return { x: along(width, WINDOW.width), y: 0, width, height };
  return { x: edge === "left" ? 0 : WINDOW.width - width, y: along(height, WINDOW.height), width, height };
}

/** What is left of the window at rest: the island and its two flares. */
export function collapsedShape(edge: Edge, box: Box): Box {
  return edge === "top"
    ? { ...box, x: box.x - REST_FLARE, width: box.width + 2 * REST_FLARE }
    : { ...box, y: box.y - REST_FLARE, height: box.height + 2 * REST_FLARE };
}

export function hovers({ x, y }: Point, box: Box): boolean {
  return (
    x >= box.x - HOVER_SLACK &&
    x <= box.x + box.width + HOVER_SLACK &&
    y >= box.y - HOVER_SLACK &&
    y <= box.y + box.height + HOVER_SLACK_BELOW
  );
}
