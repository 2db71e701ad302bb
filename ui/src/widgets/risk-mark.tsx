const OCTAGON =
  "M7.1 1.2h5.8a1.5 1.5 0 0 1 1 .4l4.5 4.5a1.5 1.5 0 0 1 .4 1v5.8a1.5 1.5 0 0 1-.4 1l-4.5 4.5a1.5 1.5 0 0 1-1 .4H7.1a1.5 1.5 0 0 1-1-.4l-4.5-4.5a1.5 1.5 0 0 1-.4-1V7.1a1.5 1.5 0 0 1 .4-1l4.5-4.5a1.5 1.5 0 0 1 1-.4Z";
const EXCLAMATION =
  "M8.8 6.1a1.2 1.2 0 0 1 2.4 0l-.2 4.4a1 1 0 0 1-2 0ZM8.7 14a1.3 1.3 0 1 0 2.6 0 1.3 1.3 0 1 0-2.6 0Z";
const TRIANGLE = "M8.4 3.7a1.85 1.85 0 0 1 3.2 0l6.1 10.5a1.85 1.85 0 0 1-1.6 2.8H3.9a1.85 1.85 0 0 1-1.6-2.8Z";

const MARKS = {
  high: { size: 20, style: "glyph solid", shape: OCTAGON + EXCLAMATION },
  check: { size: 18, style: "glyph", shape: `${TRIANGLE}M10 7.6v3.3M10 13.8v.1` },
  low: {
    size: 18,
    style: "glyph",
    shape: "M2.4 10a7.6 7.6 0 1 0 15.2 0 7.6 7.6 0 1 0-15.2 0ZM6.8 10.3 9 12.5l4.2-4.8",
  },
};

/** Tells the three risks apart by shape alone. It takes the text's colour and stands beside the words for the risk. */
export function RiskMark({ risk }: { risk: keyof typeof MARKS }) {
  const { size, style, shape } = MARKS[risk];
  return (
    <svg class={style} width={size} height={size} viewBox="0 0 20 20" aria-hidden="true">
      <path d={shape} />
    </svg>
  );
}
