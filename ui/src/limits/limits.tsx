import type { HookMessage, SpendReport } from "../bridge/index.ts";
import type { Clock } from "../clock/index.ts";
import { asFields, type IslandStore, storage } from "../store/index.ts";
import { LimitsPanel } from "./limits-panel.tsx";
import {
  claudeLimits,
  codexLimits,
  FIVE_HOURS_MS,
  type LimitWindow,
  liveWindow,
  type PlanLimits,
  type Sample,
  savedLimits,
  savedSamples,
} from "./plan.ts";

const CLAUDE_KEY = "quillet.claude";
const ASK_EVERY_MS = 60_000;
const MAX_SAMPLES = 300;

/**
 * How much of the Claude and Codex plans is used, and what the agents' work would have cost. Claude's numbers come by
 * themselves, with its status line; the others are asked for when the panel opens. Each keeps its last good value.
 */
export class Limits {
  claude: PlanLimits | null = null;
  codex: PlanLimits | null = null;
  /** The use of Claude's five-hour window at each of its changes. */
  samples: Sample[] = [];
  spend: SpendReport | null = null;
  codexRunning = false;
  /** Called whenever a plan's numbers have arrived. */
  watchLimits = (): void => {};
  private codexAsked = false;
  private spendAt = 0;

  constructor(
    readonly store: IslandStore,
    readonly clock: Clock,
  ) {
    store.register({
      panels: {
        limits: {
          view: () => <LimitsPanel limits={this} />,
          opened: () => Promise.all([this.askCodex(), this.readSpend()]),
        },
      },
      facts: { fiveHourUse: () => liveWindow(this.claude?.fiveHour, Date.now())?.used ?? null },
      events: { hook: (message) => this.hear(message) },
      restore: () => this.restoreSamples(),
    });
  }

  async askCodex(): Promise<void> {
    if (this.codexAsked) return;
    this.codexAsked = true;
    this.codexRunning = true;
    this.store.notify();
    const reply = await this.store.api.codexPlan();
    this.codexRunning = false;
    this.codex = codexLimits(reply, Date.now()) ?? this.codex;
    this.store.after("codex", ASK_EVERY_MS, () => {
      this.codexAsked = false;
    });
    this.watchLimits();
    this.store.notify();
  }

  async readSpend(): Promise<void> {
    // Either way round, so that a clock that was set back does not hold up the figures.
    if (Math.abs(Date.now() - this.spendAt) < ASK_EVERY_MS) return;
    this.spendAt = Date.now();
    this.spend = (await this.store.api.spend()) ?? this.spend;
    this.store.notify();
  }

  toggleResetBell(name: string, resetsAt: number): void {
    this.clock.withTime((time) => {
      const alarm = time.forLimit(name);
      if (alarm) time.removeAlarm(alarm.id);
      else time.setAlarm(resetsAt, "", name);
    });
  }

  private hear(message: HookMessage): void {
    if (message.hook_event_name !== "StatusLine") return;
    const now = Date.now();
    const plan = claudeLimits(message.rate_limits, now);
    if (plan) this.takeClaudePlan(plan, now);
  }

  private takeClaudePlan(plan: PlanLimits, now: number): void {
    this.claude = plan;
    this.watchLimits();
    const window = liveWindow(plan.fiveHour, now);
    if (window) {
      this.addSample(window, now);
      if (this.clock.time.forLimit("Claude")) {
        this.clock.withTime((time) => time.followLimit("Claude", window.resetsAt, now));
      }
    }
    storage.write(CLAUDE_KEY, { plan, samples: this.samples });
    this.store.notify();
  }

  private addSample({ used, resetsAt }: LimitWindow, now: number): void {
    const samples = this.samples.filter(({ at }) => at >= resetsAt - FIVE_HOURS_MS);
    if (this.samples.at(-1)?.used !== used) samples.push({ at: now, used });
    this.samples = samples.slice(-MAX_SAMPLES);
  }

  private restoreSamples(): void {
    const { plan, samples } = asFields(storage.read(CLAUDE_KEY));
    this.claude = savedLimits(plan, Date.now());
    this.samples = savedSamples(samples);
  }
}
