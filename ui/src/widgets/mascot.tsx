import type { ComponentChildren } from "preact";
import { useId } from "preact/hooks";
import { classes } from "./classes.ts";
import "./mascot.css";

export type Mood = "idle" | "work" | "wait" | "done";

// The colours of the program's icon. Bright fills show on a dark island, the navy outline on a light one.
const NAVY = "#10305a";
const MINT = "#5cecd0";
const BLUE = "#1f9bf2";
const AMBER = "#ffc247";
const PINK = "#ff8fa8";

const BODY = "M32 15C46 15 55.5 25.5 55.5 38.5 55.5 51.5 46 58.5 32 58.5S8.5 51.5 8.5 38.5C8.5 25.5 18 15 32 15Z";
const FEATHER = "M29 17C26.5 8 34 2 47 2c0 2.6-.5 4.8-1.4 6.7l-3.2.5 1.3 2.5C41 15.2 36.5 17.5 29 17Z";

const FACES: Record<Mood, () => ComponentChildren> = {
  idle: () => (
    <g stroke-width="3">
      <path d="M18.5 36q4.5 5 9 0M36.5 36q4.5 5 9 0" />
      <path d="M29 45q3 2.6 6 0" stroke-width="2.4" />
    </g>
  ),
  work: () => (
    <>
      <Eye x={23} y={36} radius={6} glance={1.2} />
      <Eye x={41} y={36} radius={6} glance={1.2} />
      <path d="M29.5 46.5q3.2 2 6-.6" stroke-width="2.4" />
    </>
  ),
  wait: () => (
    <>
      <Eye x={22.5} y={34.5} radius={7.4} glance={0.5} />
      <Eye x={40.5} y={34.5} radius={7.4} glance={-0.5} />
      <ellipse cx="31.5" cy="47.5" rx="2.6" ry="3" fill={NAVY} stroke="none" />
    </>
  ),
  done: () => (
    <>
      <path d="M18.5 36.5q4.5-7 9 0M36.5 36.5q4.5-7 9 0" stroke-width="3" />
      <path d="M26 42h12c0 11-12 11-12 0Z" fill={NAVY} />
      <path d="M28.3 48q3.7-3.6 7.4 0-3.7 3.8-7.4 0Z" fill={PINK} stroke="none" />
    </>
  ),
};

interface MascotProps {
  mood: Mood;
  size: number;
  class?: string;
}

/** The round creature with a quill for a crest. It is decoration: the views say in words what its mood shows. */
export function Mascot({ mood, size, class: extra }: MascotProps) {
  const coat = useId();
  const Face = FACES[mood];
  return (
    <svg
      class={classes("mascot", extra)}
      data-mood={mood}
      width={size}
      height={size}
      viewBox="0 0 64 64"
      aria-hidden="true"
    >
      <linearGradient id={coat} gradientUnits="userSpaceOnUse" x1="44" y1="14" x2="22" y2="62">
        <stop offset="0" stop-color={MINT} />
        <stop offset="1" stop-color={BLUE} />
      </linearGradient>
      <g fill="none" stroke={NAVY} stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
        <ellipse cx="23" cy="58.5" rx="6" ry="3.8" fill={AMBER} />
        <ellipse cx="41" cy="58.5" rx="6" ry="3.8" fill={AMBER} />
        <path d={FEATHER} fill={MINT} />
        {mood === "wait" && (
          <path class="mascot-paw" d="M49 37c2-4 3-8 3.5-12.5.6-6 9.5-5.5 9 1.5-.4 7-3 14-9 19Z" fill={MINT} />
        )}
        <path d={BODY} fill={`url(#${coat})`} />
        <g fill={PINK} stroke="none">
          <ellipse cx="16.5" cy="44.5" rx="3.8" ry="2.5" />
          <ellipse cx="47.5" cy="44.5" rx="3.8" ry="2.5" />
        </g>
        <Face />
      </g>
    </svg>
  );
}

interface EyeProps {
  x: number;
  y: number;
  radius: number;
  /** How far to the right the pupil sits. */
  glance: number;
}

function Eye({ x, y, radius, glance }: EyeProps) {
  return (
    <g stroke="none" transform={`translate(${x} ${y})`}>
      <ellipse rx={radius} ry={radius * 1.15} fill="#fff" />
      <ellipse cx={glance} cy="0.5" rx={radius * 0.66} ry={radius * 0.8} fill={NAVY} />
      <circle cx={glance + radius * 0.22} cy={radius * -0.24} r={radius * 0.23} fill="#fff" />
    </g>
  );
}
