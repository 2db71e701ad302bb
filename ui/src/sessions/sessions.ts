import type { HookMessage, SessionTarget } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import type { ApprovalRequest } from "./request.ts";
import { SessionStore, type StoreAction } from "./session-store.ts";

/** Busy agents send dozens of events a second, and a request must not queue behind a redraw for each. */
const BUSY_REDRAW_MS = 100;

/**
 * The session store, plugged into the island: it hears the hook events and carries out what the store decides.
 * "StatusLine" messages pass it by; whoever wants them registers a `hook` handler of its own.
 */
export class Sessions extends SessionStore {
  private redrawnAt = 0;

  constructor(private readonly store: IslandStore) {
    super();
    store.register({
      facts: {
        waiting: () => this.requests.length,
        working: () => this.working.length,
        paused: () => this.paused,
      },
      events: {
        hook: (message) => this.event(message),
        "approval-expired": (id) => this.leave(id),
        "phone-asked": ({ requestId, lasts }) => this.prolong(requestId, lasts),
        tray: (item) => item === "pause" && this.setPaused(!this.paused),
      },
      tick: (now) => {
        const declines = this.sweep(now);
        if (declines.length > 0) this.run(declines);
      },
    });
  }

  /** While paused, agents ask in their own windows. */
  setPaused(on: boolean): void {
    this.paused = on;
    this.store.api.nextPause(on);
    if (on) {
      for (const action of this.dropRequests(() => true)) this.carryOut(action);
      this.store.go("rest");
    } else {
      this.store.notify();
    }
  }

  /** Ends a request that needs no more word from the page. */
  leave(id: string): void {
    this.settle(id);
    this.afterRequests();
  }

  /** Where the request came from. */
  sessionOf(request: ApprovalRequest): SessionTarget {
    return this.sessions.get(request.sessionKey) ?? { agent: request.agent, id: "", cwd: "" };
  }

  /** Brings the session's own window forward. */
  openWindow({ agent, id, cwd }: SessionTarget): void {
    if (agent === "claude-desktop") this.store.api.openClaudeDesktop();
    else this.store.api.openSession(id || null, cwd || null);
  }

  private event(message: HookMessage): void {
    const event = message.hook_event_name;
    if (event === "StatusLine") return;
    const actions = this.handle(message, Date.now());
    if (actions.length === 0 && (event === "PreToolUse" || event === "PostToolUse")) this.redrawSoon();
    else this.run(actions);
  }

  private redrawSoon(): void {
    const redraw = () => {
      this.redrawnAt = Date.now();
      this.store.notify();
    };
    const since = Date.now() - this.redrawnAt;
    if (since >= 0 && since < BUSY_REDRAW_MS) this.store.after("sessions", BUSY_REDRAW_MS - since, redraw);
    else redraw();
  }

  private prolong(id: string, lasts: number): void {
    const request = this.pending(id);
    if (request && lasts > 0) request.lasts = lasts;
  }

  private run(actions: StoreAction[]): void {
    const { store } = this;
    for (const action of actions) this.carryOut(action);
    const alert = actions.some((action) => action.do === "alert");
    if (alert && store.cardDeferred) store.owed = true;
    else if (alert && store.mode !== "card" && store.mode !== "ok") store.extensions.call("showRequest");
    this.afterRequests();
  }

  private carryOut(action: StoreAction): void {
    const { store } = this;
    if (action.do === "ack") store.api.ack(action.id);
    if (action.do === "decline") store.api.decline(action.id);
    if (action.do === "finished") store.markFinished();
    if (action.do === "finished" || action.do === "next") {
      const session = this.sessions.get(action.key);
      if (session) store.remember("done", session.project, action.do === "next" ? action.said : session.activity.text);
    }
  }

  private afterRequests(): void {
    if (this.store.mode === "card" && this.requests.length === 0) this.store.go("rest");
    else this.store.notify();
  }
}
