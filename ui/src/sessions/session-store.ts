import type { HookMessage } from "../bridge/index.ts";
import { asFields, asText } from "../store/index.ts";
import { answerText, promptText, toolActivity } from "./activity.ts";
import { agentInfo, askedAgent } from "./agents.ts";
import { folderName } from "./fields.ts";
import { type ApprovalRequest, readRequest, shownSubject, toolOf } from "./request.ts";
import {
  type AgentSession,
  beginTurn,
  beginWork,
  countEdit,
  endTurn,
  newSession,
  notePatchStart,
  resumeTurn,
} from "./session.ts";

export type StoreAction =
  | { do: "ack"; id: string }
  | { do: "decline"; id: string }
  | { do: "alert" }
  | { do: "finished"; key: string }
  | { do: "next"; key: string; said: string };

const MAX_PENDING = 5;
export const FINISHED_KEEP = 2 * 60 * 60 * 1000;

/** After one of these the agent no longer waits for anything that it asked. */
const TURN_BREAKS = new Set(["Stop", "StopFailure", "UserPromptSubmit", "SessionEnd", "Interrupt"]);
const TOOL_ENDS = new Set(["PostToolUse", "PostToolUseFailure"]);

const decline = (id: string): StoreAction => ({ do: "decline", id });

export function keyOf(message: HookMessage): string {
  const agent = asText(message.quillet_agent);
  const id = asText(message.session_id);
  return id ? `${agent}:${id}` : `${agent}@${asText(message.cwd)}`;
}

/**
 * The agents' sessions and the requests that wait for the user, built from hook messages alone. It has no timers and
 * makes no calls: it is told the time, and returns what is to be done.
 */
export class SessionStore {
  readonly sessions = new Map<string, AgentSession>();
  /** The card shows the first. */
  requests: ApprovalRequest[] = [];
  paused = false;

  /** The sessions that work and wait for nothing. */
  get working(): AgentSession[] {
    return [...this.sessions.values()].filter(({ state, key }) => state === "working" && !this.isWaiting(key));
  }

  /** The sessions that are done or failed, the latest first. */
  get finished(): AgentSession[] {
    return [...this.sessions.values()]
      .filter(({ state }) => state === "done" || state === "error")
      .sort((a, b) => b.endedAt - a.endedAt);
  }

  isWaiting(key: string): boolean {
    return this.requests.some(({ sessionKey }) => sessionKey === key);
  }

  pending(id: string): ApprovalRequest | undefined {
    return this.requests.find((request) => request.id === id);
  }

  handle(message: HookMessage, now: number): StoreAction[] {
    const requestId = asText(message.request_id);
    if (this.paused) return requestId ? [decline(requestId)] : [];
    const event = asText(message.hook_event_name);
    if (event === "" || event === "StatusLine") return [];

    const declines = this.dropOvertaken(event, message);
    if (event !== "SessionEnd") return [...declines, ...this.advance(event, message, this.session(message, now), now)];
    this.close(keyOf(message));
    return declines;
  }

  /** Forgets sessions that ended long ago, and declines the requests whose time is up. */
  sweep(now: number): StoreAction[] {
    for (const { key, endedAt } of this.sessions.values()) {
      if (endedAt > 0 && now - endedAt > FINISHED_KEEP) this.sessions.delete(key);
    }
    return this.dropRequests(({ arrivedAt, lasts }) => now - arrivedAt >= lasts);
  }

  dropRequests(test: (request: ApprovalRequest) => boolean): StoreAction[] {
    const dropped = this.requests.filter(test);
    this.requests = this.requests.filter((request) => !dropped.includes(request));
    return dropped.map(({ id }) => decline(id));
  }

  /** Removes a request that needs no more word from the page. */
  settle(id: string): void {
    this.requests = this.requests.filter((request) => request.id !== id);
  }

  bringToFront(id: string): void {
    const request = this.pending(id);
    if (request) this.requests = [request, ...this.requests.filter((other) => other !== request)];
  }

  private session(message: HookMessage, now: number): AgentSession {
    const key = keyOf(message);
    const session =
      this.sessions.get(key) ?? newSession(key, asText(message.session_id), asText(message.quillet_agent), now);
    this.sessions.set(key, session);
    // Codex's shell may run a command in another folder, which it gives as the "cwd" of what it reports. Its own folder
    // stands beside that only in the reports of its own tools, such as a patch's start.
    session.cwd = asText(message.workspace_cwd) || session.cwd || asText(message.cwd);
    session.project = folderName(session.cwd) || agentInfo(session.agent).name;
    session.closed = false;
    return session;
  }

  private close(key: string): void {
    const session = this.sessions.get(key);
    if (!session) return;
    session.closed = true;
    if (session.state !== "done") this.sessions.delete(key);
  }

  /** Declines what the message shows to have been answered in the agent's own window. */
  private dropOvertaken(event: string, message: HookMessage): StoreAction[] {
    const key = keyOf(message);
    if (TURN_BREAKS.has(event)) return this.dropRequests(({ sessionKey }) => sessionKey === key);
    if (!TOOL_ENDS.has(event) || !this.isWaiting(key)) return [];
    const tool = toolOf(message);
    const { subject } = shownSubject(tool, asFields(message.tool_input));
    return this.dropRequests(
      (request) =>
        request.sessionKey === key &&
        request.tool === tool &&
        (request.kind === "question" || request.subject === subject),
    );
  }

  private advance(event: string, message: HookMessage, session: AgentSession, now: number): StoreAction[] {
    switch (event) {
      case "PermissionRequest":
        return this.ask(message, session, now);
      case "Stop":
        return this.stop(message, session, now);
      case "UserPromptSubmit":
        beginTurn(session, now);
        session.activity = { kind: "prompt", text: promptText(asText(message.prompt ?? message.message)) };
        break;
      case "PreToolUse":
        beginWork(session, now);
        session.activity = toolActivity(toolOf(message), asFields(message.tool_input));
        notePatchStart(session, toolOf(message), asFields(message.tool_input), asText(message.cwd));
        break;
      case "PostToolUse":
        beginWork(session, now);
        countEdit(session, toolOf(message), asFields(message.tool_input));
        break;
      case "PostToolUseFailure":
        beginWork(session, now);
        session.activity = { kind: "failed", text: "" };
        break;
      case "StopFailure":
        endTurn(session, "error", now);
        session.activity = { kind: "failed", text: answerText(asText(message.message)) };
        break;
      case "Interrupt":
        endTurn(session, "idle", now);
        break;
    }
    return [];
  }

  private stop(message: HookMessage, session: AgentSession, now: number): StoreAction[] {
    // Gemini CLI's AfterAgent gives the answer as "prompt_response".
    const said = answerText(asText(message.last_assistant_message ?? message.prompt_response ?? message.message));
    const note = asText(message.quillet_next);
    if (note) {
      beginTurn(session, now);
      session.activity = { kind: "prompt", text: promptText(note) };
      return [{ do: "next", key: session.key, said }];
    }
    endTurn(session, "done", now);
    session.activity = { kind: "answer", text: said };
    return [{ do: "finished", key: session.key }];
  }

  private ask(message: HookMessage, session: AgentSession, now: number): StoreAction[] {
    const id = asText(message.request_id);
    if (!id) return [];
    if (!askedAgent(session.agent, message.quillet_kind)) return [decline(id)];
    if (this.pending(id)) return [{ do: "ack", id }];
    const request = this.requests.length < MAX_PENDING ? readRequest(message, session, now) : null;
    if (!request) return [decline(id)];
    if (session.state !== "working") resumeTurn(session, now);
    this.requests.push(request);
    return [{ do: "ack", id }, { do: "alert" }];
  }
}
