import { durationClock, t } from "../texts/index.ts";
import { MINUTE_MS, roundUp, SECOND_MS } from "./days.ts";
import type { TimeModel } from "./time-model.ts";

const FOCUS_FROM_MS = 25 * MINUTE_MS;

/** What the panel and the glance say of the countdown, also when there is none. */
export function describeCountdown(time: TimeModel, now: number) {
  const total = time.countdown?.total ?? 0;
  const left = roundUp(time.left(now), SECOND_MS);
  return {
    name: t(total >= FOCUS_FROM_MS ? "focusTime" : "timer"),
    left: durationClock(left),
    /** What is left of the whole, from 0 to 1. */
    share: total > 0 ? Math.min(1, left / total) : 0,
    toggleLabel: t(time.running ? "pause" : "resume"),
  };
}
