import type { ComponentChildren } from "preact";
import { useId } from "preact/hooks";
import { classes } from "./classes.ts";
import "./mascot.css";

export type Mood = "idle" | "work" | "wait" | "done";

// After the program's icon. Bright fills show on a dark island, the navy outline on a light one.
const NAVY = "#10305a";
const MINT = "#5cecd0";
const BLUE = "#1f9bf2";
const SKY = "#4bd6da";
const AMBER = "#ffc247";
const PINK = "#ff8fa8";

const BODY = "M32 15C45.5 15 54.5 25.5 54.5 38.5 54.5 51.5 45.5 58.5 32 58.5S9.5 51.5 9.5 38.5C9.5 25.5 18.5 15 32 15Z";
const FEATHER =
  "M31.5 13.5C29.5 10.5 30.5 7 33 4.8l2 1.7.7-3.5C40.5.8 46.5.6 52 1.5c-.2 2.6-1.1 5-2.7 7l-4 .2 1.7 2.5c-4.5 3.6-11.5 4.8-15.5 2.3Z";
const SHAFT = "M28.5 18C31 12.5 36 8.5 42.5 6";
const RAISED_PAW = "M47 37c3-2 4.6-4.6 4.6-8.5a6.1 6.1 0 1 1 12 1.2C62.5 38 58 44 50 47Z";

/** How far the paws hang below the horizontal and the feather leans back, in degrees. */
const POSES: Record<Mood, { paws: number; feather: number }> = {
  idle: { paws: 56, feather: 10 },
  work: { paws: 42, feather: 2 },
  wait: { paws: 48, feather: -5 },
  done: { paws: 26, feather: -3 },
};

const FACES: Record<Mood, () => ComponentChildren> = {
  idle: () => (
    <g stroke-width="3">
      <path d="M18.5 36q4.5 5 9 0M36.5 36q4.5 5 9 0" />
      <path d="M29 45q3 2.6 6 0" stroke-width="2.4" />
    </g>
  ),
  work: () => (
    <>
      <Eye x={23} y={36} radius={6} glance={1} />
      <Eye x={41} y={36} radius={6} glance={1} />
      <path d="M29.5 46.5q3.2 2 6-.6" stroke-width="2.4" />
    </>
  ),
  wait: () => (
    <>
      <Eye x={23} y={35} radius={7.2} glance={0.5} />
      <Eye x={41} y={35} radius={7.2} glance={-0.5} />
      <ellipse cx="32" cy="48" rx="2.6" ry="3" fill={NAVY} stroke="none" />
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
  const pose = POSES[mood];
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
        <ellipse cx="23" cy="59" rx="6" ry="3.8" fill={AMBER} />
        <ellipse cx="41" cy="59" rx="6" ry="3.8" fill={AMBER} />
        <g transform={`rotate(${pose.feather} 29 17)`}>
          <path d={FEATHER} fill={AMBER} />
          <path d={SHAFT} stroke-width="1.7" />
        </g>
        <g transform="matrix(-1 0 0 1 64 0)">
          <Paw angle={pose.paws} />
        </g>
        {mood === "wait" ? <RaisedPaw /> : <Paw angle={pose.paws} />}
        <path d={BODY} fill={`url(#${coat})`} />
        <path d="M38.5 20.3q4.3 1.2 7.2 4.3" stroke="#fff" stroke-opacity="0.7" stroke-width="2.4" />
        <g fill={PINK} stroke="none">
          <ellipse cx="17.5" cy="45" rx="3.6" ry="2.4" />
          <ellipse cx="46.5" cy="45" rx="3.6" ry="2.4" />
        </g>
        <Face />
      </g>
    </svg>
  );
}

function Paw({ angle }: { angle: number }) {
  return <rect x="46" y="34.5" width="16.5" height="9" rx="4.5" fill={SKY} transform={`rotate(${angle} 51 39)`} />;
}

function RaisedPaw() {
  return (
    <g class="mascot-paw">
      <path d={RAISED_PAW} fill={SKY} />
      <path d="M56.2 22.8l-.2 3.2M60.4 23.4l-.9 3" stroke-width="1.4" />
    </g>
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
      <ellipse cx={glance} cy="0.5" rx={radius * 0.72} ry={radius * 0.86} fill={NAVY} />
      <circle cx={glance + radius * 0.22} cy={radius * -0.24} r={radius * 0.23} fill="#fff" />
    </g>
  );
}
