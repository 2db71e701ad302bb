import type { Size } from "./sizes.ts";

/** In pixels of the picture, as all that is here. */
export interface Point {
  x: number;
  y: number;
}

export interface Box extends Point {
  w: number;
  h: number;
}

/** A gesture that is no wider or no higher than this on the screen is a click. */
const CLICK_PX = 4;

/** The part of the picture between two corners. */
export function span(a: Point, b: Point, { width, height }: Size): Box {
  const within = (value: number, limit: number) => Math.max(0, Math.min(value, limit));
  const x = within(Math.min(a.x, b.x), width);
  const y = within(Math.min(a.y, b.y), height);
  return { x, y, w: within(Math.max(a.x, b.x), width) - x, h: within(Math.max(a.y, b.y), height) - y };
}

/** The whole pixels of a canvas that the box touches, when the picture is drawn on it `scale` times as large. */
export function touched({ x, y, w, h }: Box, canvas: Size, scale = 1): Box {
  const from = { x: Math.floor(x * scale), y: Math.floor(y * scale) };
  return span(from, { x: Math.ceil((x + w) * scale), y: Math.ceil((y + h) * scale) }, canvas);
}

export function union(a: Box, b: Box): Box {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, w: Math.max(a.x + a.w, b.x + b.w) - x, h: Math.max(a.y + a.h, b.y + b.h) - y };
}

/** A drag adds its box; a click takes away those under it. `scale` is screen pixels for each of the picture's. */
export function afterGesture(boxes: readonly Box[], start: Point, drawn: Box, scale: number): Box[] {
  if (Math.min(drawn.w, drawn.h) * scale > CLICK_PX) return [...boxes, drawn];
  return boxes.filter(({ x, y, w, h }) => start.x < x || start.x > x + w || start.y < y || start.y > y + h);
}
