import type { LimitWindow } from "../../limits/index.ts";
import { agentInfo } from "../../sessions/index.ts";
import { cutText } from "../../texts/index.ts";
import type { Models } from "../models.ts";
import { type About, type CurrentPlan, currentPlans, isBusy, type ListedAgent, listedAgents } from "../overview.ts";

const SHOWN_AGENTS = 6;
const NAME_CHARS = 48;
const AT_MOST_EVERY_MS = 30_000;
/** While an agent is busy the status is repeated, so that the phone can tell quiet work from a computer that is off. */
const AGAIN_MS = 600_000;
const DIGEST_STEP_PERCENT = 10;

const shortName = (name: string) => (name.length > NAME_CHARS ? `${cutText(name, NAME_CHARS - 1)}…` : name);
const wholePercent = (window: LimitWindow | null) => window && Math.round(window.used);
const step = (used: number | null) => (used === null ? null : Math.floor(used / DIGEST_STEP_PERCENT));

// The keys are short because the whole status must fit into one push.
function liveAgent({ session, state }: ListedAgent) {
  const { name, mark } = agentInfo(session.agent);
  return { p: shortName(session.project), a: name, m: mark, s: state, t: session.startedAt, e: session.endedAt };
}

function livePlan({ name, five, week }: CurrentPlan) {
  return { n: name, f: wholePercent(five), fr: five?.resetsAt ?? null, w: wholePercent(week) };
}

/** Keeps the standing notification of a phone's app in step with the agents, with as few pushes as will do. */
export class LiveStatus {
  /** What is worth a push of the last status: no times, and the plans' use only in steps. */
  private liveDigest = "";
  private liveAt = 0;

  constructor(
    private readonly models: Models,
    private readonly about: About,
  ) {
    models.store.register({ duty: () => this.liveFor() });
  }

  private liveFor(): void {
    const { store, phones, sessions, limits } = this.models;
    if (!phones.phones.some(({ app, push, live }) => app && push && live)) return;

    const now = Date.now();
    const listed = listedAgents(sessions);
    const agents = listed.slice(0, SHOWN_AGENTS).map(liveAgent);
    const plans = currentPlans(limits, now).map(livePlan);
    const digest = JSON.stringify([
      agents.map(({ p, a, s }) => [p, a, s]),
      listed.length,
      plans.map(({ n, f, w }) => [n, step(f), step(w)]),
    ]);
    // Either way round, so that a clock that was set back does not silence the status.
    const since = Math.abs(now - this.liveAt);
    const busy = listed.some(isBusy);
    const again = busy && since >= AGAIN_MS;
    if (digest === this.liveDigest && !again) {
      // Timers do not run on the wall clock, so the one for the repeat may come a moment early.
      if (busy) store.after("phone.liveAgain", AGAIN_MS - since, () => this.liveFor());
      return;
    }
    if (since < AT_MOST_EVERY_MS) {
      store.after("phone.liveSoon", AT_MOST_EVERY_MS - since, () => this.liveFor());
      return;
    }

    void this.about.read();
    this.liveDigest = digest;
    this.liveAt = now;
    const more = listed.length - agents.length;
    const live = { name: shortName(this.about.name), at: now, agents, more, limits: plans };
    store.api.phoneLive({ live, tag: "live" }, digest, again);
    if (busy) store.after("phone.liveAgain", AGAIN_MS, () => this.liveFor());
  }
}
