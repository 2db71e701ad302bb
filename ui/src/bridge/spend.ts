// What the agents' work cost, and how much of the Codex plan is used.

import type { Caller } from "./caller.ts";

export type SpendAgent = "claude" | "codex";

export interface SpendDay {
  /** The local date, as in "2026-03-09". */
  day: string;
  usd: number;
  tokens: number;
}

export interface SpendModel {
  agent: SpendAgent;
  name: string;
  usd: number;
  tokens: number;
  priced: boolean;
}

export interface SpendSession {
  agent: SpendAgent;
  project: string;
  /** Unix milliseconds of its latest work. */
  at: number;
  usd: number;
  tokens: number;
}

/** Money is in US dollars. After a failed scan every number is 0 and every list empty. */
export interface SpendReport {
  today: number;
  month: number;
  /** The month's total at the pace so far. */
  heading: number;
  tokensToday: number;
  tokensMonth: number;
  /** The month's tokens of models without a price. */
  unpriced: number;
  /** 30 days, oldest first. */
  days: SpendDay[];
  models: SpendModel[];
  sessions: SpendSession[];
  /** The date of the price table. */
  prices: string;
}

/** Both values are Codex's own, passed on unchecked. */
export interface PlanUsage {
  /** Expected: `primary` and `secondary`, each with `usedPercent`, `resetsAt` (seconds) and `windowDurationMins`. */
  rateLimits: unknown;
  rateLimitResetCredits: unknown;
}

export const spendCalls = (call: Caller) => ({
  spend: () => call.logged<SpendReport>("spend"),
  codexPlan: () => call.logged<PlanUsage>("codex_plan_usage"),
});
