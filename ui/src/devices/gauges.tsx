import { classes } from "../widgets/index.ts";

const LOW_PERCENT = 20;
const FULL_WIDTH = 14.6;
const LEAST_WIDTH = 1.5;
const BAR_HEIGHTS = [4, 7.5, 11, 14.5];

export const isLow = (percent: number) => percent <= LOW_PERCENT;

export function BatteryIcon({ percent, charging = false }: { percent: number; charging?: boolean }) {
  const width = Math.max(LEAST_WIDTH, (FULL_WIDTH * percent) / 100);
  const state = charging ? "charging" : isLow(percent) && "low";
  return (
    <svg class="device-gauge" width="23" height="13" viewBox="0 0 23 13" aria-hidden="true">
      <rect class="device-gauge-case" x="1" y="1" width="19" height="11" rx="3.2" />
      <path class="device-gauge-case" d="M22 5.2v2.6" />
      <rect class={classes("device-charge", state)} x="3.2" y="3.2" width={width} height="6.6" rx="1.3" />
    </svg>
  );
}

export function SignalBars({ bars }: { bars: number }) {
  return (
    <svg class="device-gauge" width="18" height="18" viewBox="0 0 18 18" aria-hidden="true">
      {BAR_HEIGHTS.map((height, index) => (
        <rect
          key={height}
          class={classes("device-signal", index >= bars && "faint")}
          x={0.75 + index * 4.5}
          y={16 - height}
          width="3"
          height={height}
          rx="1.2"
        />
      ))}
    </svg>
  );
}
