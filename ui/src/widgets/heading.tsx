import type { ComponentChildren } from "preact";
import { classes } from "./classes.ts";

interface HeadingProps {
  children: ComponentChildren;
  /** Shown in a small pill after the words, also when it is 0. */
  count?: number | null;
  /** Marks a count of things that wait for the user. */
  amber?: boolean;
  class?: string;
}

/** The heading of a section of a panel. */
export function Heading({ children, count, amber, class: extra }: HeadingProps) {
  return (
    <h2 class={classes("heading", extra)}>
      {children}
      {typeof count === "number" && <span class={classes("count", amber && "amber")}>{count}</span>}
    </h2>
  );
}
