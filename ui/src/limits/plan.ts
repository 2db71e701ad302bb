// The plans' windows, read from what the agents send, and where their use is heading.

import { asFields, asList, isNumber } from "../store/index.ts";

export interface LimitWindow {
  /** Per cent, 0 to 100. */
  used: number;
  resetsAt: number;
}

/** At least one window is there. */
export interface PlanLimits {
  fiveHour: LimitWindow | null;
  week: LimitWindow | null;
}

export interface Sample {
  at: number;
  used: number;
}

export const FIVE_HOURS_MS = 18_000_000;
/** A plan can be overdrawn, but a larger figure is a mistake. */
const MOST_PERCENT = 200;
const FURTHEST_RESET_MS = 400 * 86_400_000;
const SHORT_WINDOW_MINUTES = 1440;
/** Less than this says nothing about the pace. */
const FORECAST_FROM = { elapsedMs: 600_000, used: 3 };

const planOf = (fiveHour: LimitWindow | null, week: LimitWindow | null) =>
  fiveHour || week ? { fiveHour, week } : null;

function limitWindow(used: unknown, resetsAtSeconds: unknown, now: number): LimitWindow | null {
  if (!isNumber(used) || used < 0 || used > MOST_PERCENT || !isNumber(resetsAtSeconds)) return null;
  const resetsAt = resetsAtSeconds * 1000;
  return resetsAt > 0 && resetsAt <= now + FURTHEST_RESET_MS ? { used: Math.min(100, used), resetsAt } : null;
}

/** From the `rate_limits` of a status line. */
export function claudeLimits(rateLimits: unknown, now: number): PlanLimits | null {
  const read = (key: string) => {
    const { used_percentage, resets_at } = asFields(asFields(rateLimits)[key]);
    return limitWindow(used_percentage, resets_at, now);
  };
  return planOf(read("five_hour"), read("seven_day"));
}

/** From the reply of Codex, which tells its windows apart only by their length. */
export function codexLimits(reply: unknown, now: number): PlanLimits | null {
  const { primary, secondary } = asFields(asFields(reply).rateLimits);
  const plan: PlanLimits = { fiveHour: null, week: null };
  for (const { usedPercent, resetsAt, windowDurationMins: minutes } of [primary, secondary].map(asFields)) {
    const place = isNumber(minutes) && minutes <= SHORT_WINDOW_MINUTES ? "fiveHour" : "week";
    plan[place] = limitWindow(usedPercent, resetsAt, now) ?? plan[place];
  }
  return planOf(plan.fiveHour, plan.week);
}

/** What is sound of a plan in local storage. */
export function savedLimits(saved: unknown, now: number): PlanLimits | null {
  const read = (key: keyof PlanLimits) => {
    const { used, resetsAt } = asFields(asFields(saved)[key]);
    return isNumber(resetsAt) ? limitWindow(used, resetsAt / 1000, now) : null;
  };
  return planOf(read("fiveHour"), read("week"));
}

export const savedSamples = (saved: unknown): Sample[] =>
  asList(saved)
    .map(asFields)
    .flatMap(({ at, used }) => (isNumber(at) && isNumber(used) ? [{ at, used }] : []));

/** The window, until it resets. */
export const liveWindow = (window: LimitWindow | null | undefined, now: number) =>
  window && window.resetsAt > now ? window : null;

/** When a five-hour window is full at its pace so far; `fullAt` is null if it resets first. Null while it is too soon. */
export function fullForecast({ used, resetsAt }: LimitWindow, now: number): { fullAt: number | null } | null {
  if (used >= 100) return { fullAt: now };
  const elapsed = now - (resetsAt - FIVE_HOURS_MS);
  if (elapsed < FORECAST_FROM.elapsedMs || used < FORECAST_FROM.used) return null;
  const projected = now + ((100 - used) / used) * elapsed;
  return { fullAt: projected < resetsAt ? projected : null };
}
