// What the agents report, the answers to their requests, and the notes left for them.

import type { Caller } from "./caller.ts";

/**
 * One hook event. The keys named here are set by Quillet itself. All others (`hook_event_name`, `session_id`, `cwd`,
 * `tool_name`, `tool_input`, `prompt`, `rate_limits` and so on) come from the agent: check their type before use.
 */
export interface HookMessage {
  /** On every PermissionRequest. */
  request_id?: string;
  /** Absent for Claude Code in a terminal. */
  quillet_agent?: string;
  quillet_kind?: string;
  /** The rules that "always" would add, and where. */
  quillet_always?: { destination: string; rules: string[] };
  /** Some of the tool's input was too long to be passed on whole. */
  quillet_cut?: boolean;
  /** On a Stop: the note that the agent took. */
  quillet_next?: string;
  [key: string]: unknown;
}

export type Decision = "allow" | "deny" | "always";

/** From a question's text to the chosen label or labels. */
export type Answers = Record<string, string | string[]>;

/** The part of a session's record that says where a text should go. */
export interface SessionTarget {
  /** The agent's own id of the session. */
  id: string;
  agent: string;
  cwd: string;
}

export type PasteOutcome = "pasted" | "copied" | "opened" | "failed";

export interface NextNote {
  id: string;
  text: string;
  /** The name of the phone that sent it; empty for a note left in the island. */
  from: string;
}

export interface NextSession {
  session: string;
  agent: string;
  project: string;
  cwd: string;
  notes: NextNote[];
}

/** Empty when the note was queued, else why not. */
export type NextAddOutcome = "" | "empty" | "long" | "full";

export interface TalkEntry {
  who: "you" | "agent" | "tool";
  text: string;
  /** Unix milliseconds; 0 when unknown. */
  at: number;
}

export interface TalkPage {
  said: TalkEntry[];
  /** Pass as `before` for the older page. */
  from: number;
  /** Pass as `after` for the newer page. */
  to: number;
  older: boolean;
  /** The given position lay beyond the end, so this is the newest page. */
  fresh: boolean;
}

export interface AgentEvents {
  hook: HookMessage;
  /** The request's id. */
  "approval-expired": string;
  "next-changed": NextSession[];
}

export const agentCalls = (call: Caller) => ({
  ack: (requestId: string) => call.logged("approval_ack", { requestId }),
  decide: (requestId: string, decision: Decision) => call.logged("approval_decision", { requestId, decision }),
  answer: (requestId: string, answers: Answers) => call.logged("approval_answer", { requestId, answers }),
  decline: (requestId: string) => call.logged("approval_decline", { requestId }),

  next: () => call.logged<NextSession[]>("next_list"),
  nextAdd: ({ id, agent, project, cwd }: SessionTarget & { project: string }, text: string, from: string) =>
    call.logged<NextAddOutcome>("next_add", { session: id, agent, project, cwd, text, from }),
  nextRemove: (id: string) => call.logged<boolean>("next_remove", { id }),
  nextGive: (id: string) => call.logged<PasteOutcome>("next_give", { id }),
  nextPause: (on: boolean) => call.logged("next_pause", { on }),

  openSession: (sessionId: string | null, path: string | null) =>
    call.logged<boolean>("open_session", { sessionId, path }),
  openClaudeDesktop: () => call.logged<boolean>("open_claude_desktop"),
  openFolder: (path: string | null) => call.logged<boolean>("open_in_vscode", { path }),
  /** Null when the user cancels. */
  pickFolder: (start: string | null = null) => call.logged<string>("pick_folder", { start }),

  /** Rejects. */
  talkRead: (agent: string, id: string, after: number | null = null, before: number | null = null) =>
    call.raw<TalkPage>("talk_read", { agent, id, after, before }),
});
