// What both the live status and an app's state say of this computer: its name, its agents and their plans.

import type { IslandApi, RemoteAbout } from "../bridge/index.ts";
import { type Limits, type LimitWindow, liveWindow } from "../limits/index.ts";
import type { AgentSession, SessionState, Sessions } from "../sessions/index.ts";

const MAX_AGENTS = 12;
const FIRST_STATES = ["waiting", "working"];

export interface ListedAgent {
  session: AgentSession;
  state: SessionState | "waiting";
}

export const isBusy = ({ state }: ListedAgent) => FIRST_STATES.includes(state);

/** Those that wait, then those that work, then those that have ended; the latest first in each group. */
export function listedAgents(sessions: Sessions): ListedAgent[] {
  const group = (agent: ListedAgent) => (isBusy(agent) ? FIRST_STATES.indexOf(agent.state) : FIRST_STATES.length);
  const moment = ({ session }: ListedAgent) => session.endedAt || session.startedAt;
  return [...sessions.sessions.values()]
    .map((session): ListedAgent => ({ session, state: sessions.isWaiting(session.key) ? "waiting" : session.state }))
    .filter(({ state }) => state !== "idle")
    .sort((a, b) => group(a) - group(b) || moment(b) - moment(a))
    .slice(0, MAX_AGENTS);
}

export interface CurrentPlan {
  name: string;
  five: LimitWindow | null;
  week: LimitWindow | null;
}

/** The plans that have a window which has not reset yet. */
export function currentPlans({ claude, codex }: Limits, now: number): CurrentPlan[] {
  return Object.entries({ Claude: claude, Codex: codex })
    .map(([name, plan]) => ({ name, five: liveWindow(plan?.fiveHour, now), week: liveWindow(plan?.week, now) }))
    .filter(({ five, week }) => five || week);
}

/** Empty until the program has answered, which is asked only once a phone needs it. */
export class About implements RemoteAbout {
  name = "";
  canSleep = false;

  constructor(private readonly api: IslandApi) {}

  async read(): Promise<void> {
    if (!this.name) Object.assign(this, await this.api.remoteAbout());
  }
}
