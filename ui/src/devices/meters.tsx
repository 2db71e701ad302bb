import type { ComponentChildren } from "preact";
import type { Computer } from "../bridge/index.ts";
import { byteSize, percent, t } from "../texts/index.ts";
import { Bar, classes } from "../widgets/index.ts";
import "./meters.css";

const FULL_PERCENT = 90;

/** Meters side by side, of equal width. */
export function Meters({ children }: { children: ComponentChildren }) {
  return <div class="load-meters">{children}</div>;
}

interface MeterProps {
  label: string;
  /** In per cent. */
  used: number;
  /** What stands in place of the percentage. */
  text?: string;
}

export function Meter({ label, used, text = percent(used) }: MeterProps) {
  return (
    <div class={classes("load-meter", used >= FULL_PERCENT && "full")}>
      <span class="line soft">{label}</span>
      <b class="load-value num">{text}</b>
      <Bar used={used} />
    </div>
  );
}

/** Nothing while the drive's size is unknown. */
export function DiskMeter({ computer }: { computer: Computer | null }) {
  if (!computer?.diskTotal) return null;
  const { diskFree, diskTotal } = computer;
  return (
    <Meter
      label={t("disk")}
      used={100 - (diskFree / diskTotal) * 100}
      text={t("freeSpace", { a: byteSize(diskFree) })}
    />
  );
}
