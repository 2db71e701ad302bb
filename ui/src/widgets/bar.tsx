import { classes } from "./classes.ts";

/** So that an unused bar still reads as a bar. */
const LEAST_FILL_PERCENT = 2;

/** A track filled to `used` per cent. It repeats a figure that stands beside it, so screen readers skip it. */
export function Bar({ used, class: extra }: { used: number; class?: string }) {
  const fill = Math.max(LEAST_FILL_PERCENT, Math.min(100, used || 0));
  return (
    <span class={classes("bar", extra)} aria-hidden="true">
      <span class="bar-fill" style={{ width: `${fill}%` }} />
    </span>
  );
}
