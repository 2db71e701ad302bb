import { useRef, useState } from "preact/hooks";
import { classes } from "./classes.ts";

/** Large enough to leave a value that snaps, such as the middle of the screen's edge. */
const ARROW_SHARE = 0.05;
const ARROW_DIRECTIONS: Record<string, number> = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1 };

interface SliderProps {
  label: string;
  value: number;
  max: number;
  /** Reports every whole step of a drag. Otherwise the slider moves freely and reports once, when released. */
  live?: boolean;
  /** What a screen reader says in place of the number. */
  valueText?: string;
  class?: string;
  onChange(value: number): void;
}

/** A range from 0 to `max`. It follows `value`, except while it is dragged. */
export function Slider({ label, value, max, live = false, valueText, class: extra, onChange }: SliderProps) {
  const [dragged, setDragged] = useState<number | null>(null);
  // A release arrives as "pointerup" and, if the value differs, as "change" too, maybe with no redraw between them.
  const unreported = useRef<number | null>(null);
  const clamp = (position: number) => Math.max(0, Math.min(max, position));
  const shown = clamp(dragged ?? value);

  function drag(position: number) {
    setDragged(position);
    if (live) onChange(position);
    else unreported.current = position;
  }

  function release() {
    const position = unreported.current;
    unreported.current = null;
    setDragged(null);
    if (position !== null) onChange(position);
  }

  function stepByArrow(event: KeyboardEvent) {
    const direction = ARROW_DIRECTIONS[event.key];
    if (live || !direction) return;
    event.preventDefault();
    onChange(clamp(shown + direction * max * ARROW_SHARE));
  }

  return (
    <input
      type="range"
      class={classes("slider", extra)}
      style={{ "--at": `${max > 0 ? (shown / max) * 100 : 0}%` }}
      aria-label={label}
      aria-valuetext={valueText}
      min={0}
      max={max}
      step={live ? 1 : "any"}
      value={shown}
      onInput={(event) => drag(Number(event.currentTarget.value))}
      onChange={release}
      onPointerUp={release}
      onPointerCancel={release}
      onKeyDown={stepByArrow}
    />
  );
}
