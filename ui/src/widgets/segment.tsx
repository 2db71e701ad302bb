import { classes } from "./classes.ts";

export type SegmentOption<Value> = readonly [value: Value, text: string];

interface SegmentProps<Value> {
  label: string;
  options: readonly SegmentOption<Value>[];
  value: NoInfer<Value>;
  class?: string;
  onChange(value: Value): void;
}

/** A choice among a few values. */
export function Segment<const Value>({ label, options, value, class: extra, onChange }: SegmentProps<Value>) {
  return (
    <fieldset class={classes("segment", extra)} aria-label={label}>
      {options.map(([option, text]) => (
        <button key={option} type="button" aria-pressed={option === value} onClick={() => onChange(option)}>
          {text}
        </button>
      ))}
    </fieldset>
  );
}
