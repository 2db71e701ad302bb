import type { Answers, Decision, ShortcutAction } from "../bridge/index.ts";
import { type ApprovalRequest, answersFit, permits, type Sessions } from "../sessions/index.ts";
import type { IslandStore } from "../store/index.ts";
import { cutText } from "../texts/index.ts";
import { ApprovalCard } from "./approval-card.tsx";
import { ARMING_MS } from "./keyboard.ts";
import { OutcomeView } from "./outcome-view.tsx";

export type Ending = "approved" | "denied" | "answered";

const REMEMBERED_SUBJECT_CHARS = 200;

/** Shows the pending requests one at a time, and turns the user's answers into decisions. */
export class Approvals {
  /** How each request was answered, by its id. Whoever tells the phones reads and empties it at each `notify`. */
  readonly ended = new Map<string, Ending>();

  /** The id of the request whose buttons are live. */
  private armed = "";
  /** The id of the request whose arming delay runs. */
  private guarding = "";
  private keysHeld = false;

  constructor(
    readonly store: IslandStore,
    readonly sessions: Sessions,
  ) {
    store.register({
      modes: {
        card: {
          view: () => this.shown && <ApprovalCard key={this.shown.id} approvals={this} request={this.shown} />,
          key: () => this.shown?.id,
        },
        ok: { view: () => <OutcomeView store={store} /> },
      },
      events: {
        shortcut: (action) => this.shortcut(action),
        "phone-answer": ({ requestId, say, answers }) => this.fromPhone(requestId, say, answers),
      },
      showRequest: () => this.showRequest(),
      duty: () => {
        this.guard();
        this.holdKeys();
      },
    });
  }

  /** The request whose card is on the screen. */
  get shown(): ApprovalRequest | undefined {
    return this.store.mode === "card" ? this.sessions.requests[0] : undefined;
  }

  /** The card on the screen takes answers. */
  get ready(): boolean {
    return this.shown?.id === this.armed;
  }

  /** Shows the card of this request, or else of the first. */
  showRequest(id = ""): void {
    this.sessions.bringToFront(id);
    this.store.owed = false;
    this.store.go(this.sessions.requests.length > 0 ? "card" : "rest");
  }

  approve(id: string): void {
    this.decide(this.live(id), "allow");
  }

  deny(id: string): void {
    this.decide(this.live(id), "deny");
  }

  always(id: string): void {
    this.decide(this.live(id), "always");
  }

  reply(id: string, answers: Answers): void {
    this.answer(this.live(id), answers);
  }

  /** A phone's answer, which needs no card. False when it does not fit the request, which then stays. */
  fromPhone(id: string, say: unknown, answers?: unknown): boolean {
    const request = this.sessions.pending(id);
    if (say === "answers") return this.answer(request, answers);
    return (say === "allow" || say === "deny") && this.decide(request, say);
  }

  private live(id: string): ApprovalRequest | undefined {
    return this.ready && this.armed === id ? this.shown : undefined;
  }

  private decide(request: ApprovalRequest | undefined, decision: Decision): boolean {
    if (!request || !permits(request, decision)) return false;
    this.store.api.decide(request.id, decision);
    this.answered(request, decision === "deny" ? "denied" : "approved", decision === "always");
    return true;
  }

  private answer(request: ApprovalRequest | undefined, answers: unknown): boolean {
    if (!request || !answersFit(request.questions, answers)) return false;
    this.store.api.answer(request.id, answers);
    this.answered(request, "answered");
    return true;
  }

  private answered(request: ApprovalRequest, ending: Ending, always = false): void {
    const onScreen = request === this.shown;
    this.ended.set(request.id, ending);
    this.store.remember(ending, request.project, cutText(request.subject, REMEMBERED_SUBJECT_CHARS));
    if (onScreen) {
      this.sessions.settle(request.id);
      this.store.showOutcome(always ? "alwaysDone" : ending);
    } else {
      this.sessions.leave(request.id);
    }
  }

  private shortcut(action: ShortcutAction): void {
    const { shown } = this;
    if (shown && action === "deny") this.deny(shown.id);
    if (shown && action === "approve" && shown.verdict.risk !== "high") this.approve(shown.id);
  }

  /** Arms a newly shown card after the delay. One that was armed and then folded needs no new wait. */
  private guard(): void {
    const id = this.shown?.id;
    if (id === undefined || id === this.armed || id === this.guarding) return;
    this.armed = "";
    this.guarding = id;
    this.store.after("arm", ARMING_MS, () => {
      this.guarding = "";
      if (this.shown?.id === id) this.armed = id;
      this.store.notify();
    });
  }

  /** The approve and deny keys belong to other programs whenever no card could use them. */
  private holdKeys(): void {
    const wanted = this.shown !== undefined && this.shown.kind !== "question";
    if (wanted === this.keysHeld) return;
    this.keysHeld = wanted;
    this.store.api.holdAnswerKeys(wanted);
  }
}
