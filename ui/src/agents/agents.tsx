import type { NextNote, NextSession, PasteOutcome } from "../bridge/index.ts";
import type { Approvals } from "../cards/index.ts";
import { type AgentSession, type Sessions, takesNotes } from "../sessions/index.ts";
import type { IslandStore } from "../store/index.ts";
import { type TextKey, t } from "../texts/index.ts";
import { AgentsPanel } from "./agents-panel.tsx";

const STATUS_MS = 9000;

const GIVEN: Record<PasteOutcome, TextKey> = {
  pasted: "sentTo",
  opened: "sentOpened",
  copied: "nextCopied",
  failed: "nextFailed",
};

/** The agents panel, and the notes that wait for the agents. The program keeps the queue; this mirrors it. */
export class Agents {
  next: NextSession[] = [];
  /** The key of the session whose note field is open. */
  writing = "";
  draft = "";
  /** The status line under the lists. */
  nextNote = "";

  private adding = false;
  /** The notes on their way to a window, which stay listed until they have arrived. */
  private readonly giving = new Set<string>();

  constructor(
    readonly store: IslandStore,
    readonly sessions: Sessions,
    readonly approvals: Approvals,
  ) {
    store.register({
      panels: { agents: { view: () => <AgentsPanel agents={this} /> } },
      load: async () => {
        this.next = (await store.api.next()) ?? [];
      },
      events: {
        "next-changed": (next) => {
          this.next = next;
          store.notify();
        },
      },
    });
  }

  nextFor(id: string): NextNote[] {
    return (id && this.next.find(({ session }) => session === id)?.notes) || [];
  }

  /** Whether a note left now could still reach the session when it stops. */
  takes({ agent, id, key, closed, state }: AgentSession): boolean {
    return takesNotes(agent) && id !== "" && !closed && (state === "working" || this.sessions.isWaiting(key));
  }

  /** Opens the note field of the session with this key; an empty key closes it. */
  write(key: string): void {
    if (key !== this.writing) this.draft = "";
    this.writing = key;
    this.nextNote = "";
    this.store.type(key !== "");
    this.store.notify();
  }

  setDraft(text: string): void {
    this.draft = text;
    this.store.notify();
  }

  async addNext(session: AgentSession): Promise<void> {
    if (this.adding) return;
    this.adding = true;
    const refusal = await this.store.api.nextAdd(session, this.draft, "");
    this.adding = false;
    if (refusal === "") this.write("");
    else if (refusal !== "empty") this.sayNext(t(refusal === "full" ? "nextFull" : "nextFailed"));
  }

  isGiving(id: string): boolean {
    return this.giving.has(id);
  }

  /** Pastes the note into its session's window now. */
  async giveNext(id: string, project: string): Promise<void> {
    this.giving.add(id);
    this.store.notify();
    const outcome = (await this.store.api.nextGive(id)) ?? "failed";
    this.giving.delete(id);
    this.sayNext(t(GIVEN[outcome], { v: project }));
  }

  sayNext(text: string): void {
    this.nextNote = text;
    this.store.after("nextNote", STATUS_MS, () => {
      this.nextNote = "";
      this.store.notify();
    });
    this.store.notify();
  }
}
