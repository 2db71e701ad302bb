// Drawing and encoding pictures, off the screen.

import type { PictureKind } from "../bridge/index.ts";
import { type Box, touched } from "./boxes.ts";
import type { Size } from "./sizes.ts";

export type CoverMode = "bar" | "blur";

type Source = ImageBitmap | OffscreenCanvas;
type Context = OffscreenCanvasRenderingContext2D;

const MEDIA_TYPES: Record<PictureKind, string> = { png: "image/png", jpg: "image/jpeg", webp: "image/webp" };
const BAR_COLOUR = "#101014";
/** A blur keeps one colour for each cell. Two cells to a line of text are too few to read it by. */
const CELLS_ACROSS = 2.2;
const SMALLEST_CELL_PX = 10;

function blank({ width, height }: Size): Context {
  const context = new OffscreenCanvas(width, height).getContext("2d");
  if (!context) throw new Error("no canvas");
  context.imageSmoothingQuality = "high";
  return context;
}

function drawn(source: Source, size: Size, background?: string): Context {
  const context = blank(size);
  if (background) {
    context.fillStyle = background;
    context.fillRect(0, 0, size.width, size.height);
  }
  context.drawImage(source, 0, 0, size.width, size.height);
  return context;
}

/** The picture at another size. It is halved step by step, as one long step would skip most of its pixels. */
export function render(picture: Source, size: Size, kind: PictureKind = "png"): Context {
  let source = picture;
  while (source.width > 2 * size.width && source.height > 2 * size.height) {
    source = drawn(source, { width: Math.ceil(source.width / 2), height: Math.ceil(source.height / 2) }).canvas;
  }
  return drawn(source, size, kind === "jpg" ? "#fff" : undefined);
}

function blurred(picture: Source, { x, y, w, h }: Box): OffscreenCanvas {
  const cell = Math.max(SMALLEST_CELL_PX, Math.round(Math.min(w, h) / CELLS_ACROSS));
  const cells = blank({ width: Math.ceil(w / cell), height: Math.ceil(h / cell) });
  cells.drawImage(picture, x, y, w, h, 0, 0, cells.canvas.width, cells.canvas.height);
  return cells.canvas;
}

/** The picture at that size with its boxes covered. */
export function covered(picture: Source, size: Size, boxes: readonly Box[], mode: CoverMode): Context {
  const context = render(picture, size);
  context.fillStyle = BAR_COLOUR;
  for (const box of boxes) {
    const part = touched(box, picture);
    if (part.w === 0 || part.h === 0) continue;
    const { x, y, w, h } = touched(box, size, size.width / picture.width);
    // The blur of a transparent picture is transparent too, and would let the sharp text show through.
    context.clearRect(x, y, w, h);
    if (mode === "bar") context.fillRect(x, y, w, h);
    else context.drawImage(blurred(picture, part), x, y, w, h);
  }
  return context;
}

/** Null when the picture is too large for a canvas or for the format. */
export async function encode(draw: () => Context, kind: PictureKind, quality?: number): Promise<Blob | null> {
  try {
    return await draw().canvas.convertToBlob({ type: MEDIA_TYPES[kind], quality });
  } catch {
    return null;
  }
}
