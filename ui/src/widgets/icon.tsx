import type { ButtonHTMLAttributes } from "preact";
import { classes } from "./classes.ts";
import { ICON_SHAPES, type IconName } from "./icon-shapes.ts";

interface IconProps {
  name: IconName;
  size?: number;
  class?: string;
}

/** A line icon in the text's colour. It is decoration: the control around it carries the name. */
export function Icon({ name, size = 18, class: extra }: IconProps) {
  return (
    <svg class={classes("glyph", extra)} width={size} height={size} viewBox="0 0 20 20" aria-hidden="true">
      <path d={ICON_SHAPES[name].join("")} />
    </svg>
  );
}

interface IconButtonProps extends Omit<ButtonHTMLAttributes, "class" | "icon"> {
  icon: IconName;
  /** The button's name and its tooltip. */
  label: string;
  /** The icon's size. */
  size?: number;
  class?: string;
}

export function IconButton({ icon, label, size, class: extra, ...button }: IconButtonProps) {
  return (
    <button type="button" class={classes("icon", extra)} aria-label={label} title={label} {...button}>
      <Icon name={icon} size={size} />
    </button>
  );
}
