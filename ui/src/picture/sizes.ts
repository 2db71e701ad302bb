export interface Size {
  width: number;
  height: number;
}

export type Side = keyof Size;

const LONGEST_SIDE = 12_000;

const whole = (length: number) => Math.max(1, Math.min(LONGEST_SIDE, Math.round(length) || 1));

/** The factor that fits the picture into the box without enlarging it. */
export const scaleToFit = (picture: Size, box: Size) =>
  Math.min(box.width / picture.width, box.height / picture.height, 1);

/** The picture times the factor, or less where a side would become too long. */
export function scaled({ width, height }: Size, factor: number): Size {
  const allowed = Math.min(factor, LONGEST_SIDE / Math.max(width, height));
  return { width: whole(width * allowed), height: whole(height * allowed) };
}

/** The picture's proportions with one side of this length. */
export const proportional = (picture: Size, side: Side, length: number) =>
  scaled(picture, whole(length) / picture[side]);

/** The size with one side changed alone. */
export const stretched = ({ width, height }: Size, side: Side, length: number): Size => ({
  width: whole(side === "width" ? length : width),
  height: whole(side === "height" ? length : height),
});
