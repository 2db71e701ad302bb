import type { Script } from "./model.ts";

/** What the runner inside the namespace does: all of it chosen outside, where the agent's files are laid out. */
export interface Plan {
  /** The model's part, for an agent that reaches one. */
  script?: Script;
  /** The model's port on the namespace's own loopback. */
  port: number;
  command: string;
  args: string[];
  env: Record<string, string>;
  cwd: string;
  /** Takes the agent's output. */
  output: string;
  /** Gets the agent's exit status, or the signal that ended it. */
  status: string;
  timeoutMs: number;
  /** Whether what the agent started may finish its work once the agent has ended, within the time-out. */
  helpersOutliveIt?: boolean;
  /**
   * A file that the check makes once the end of the turn has reached the program. Until then, within the time-out,
   * the agent and what it started are left to run after its turn, so that a report it sends late is not cut off.
   */
  hold?: string;
  /** Drives an agent that runs as a server, through its HTTP API, in place of waiting for it to end. */
  server?: ServerPlan;
}

export interface ServerPlan {
  port: number;
  prompt: string;
}
