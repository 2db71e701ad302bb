import type { ShelfAbout } from "../../bridge/index.ts";
import { asFields, type IslandStore } from "../../store/index.ts";
import { language, t } from "../../texts/index.ts";
import type { Phones } from "../phones.tsx";
import { Inbox } from "./inbox.ts";
import { LineChannel, type Sink } from "./line-channel.ts";
import { answerOffer, newPeer, onChannel } from "./peer.ts";

const WAIT_MS = 240_000;
const WAIT_AFTER_CALL_MS = 20_000;
const POLL_MS = 1500;
const OFFER_CHARS = 50_000;

export type LineState = "" | "waiting" | "linked";

export const isOffer = (sdp: unknown): sdp is string =>
  typeof sdp === "string" && sdp.startsWith("v=0") && sdp.length <= OFFER_CHARS;

const progressNote = (key: "phoneSending" | "phoneReceiving", { name, size }: ShelfAbout, bytes: number) =>
  `${t(key, { v: name })} ${Math.round((bytes / size) * 100)}%`;

/**
 * The direct line to one phone at a time, for files and texts both ways. The phone always makes the offer: an app over
 * its live line, a phone without the app through the mailbox.
 */
export class FileLine {
  state: LineState = "";
  /** The id of the phone that the line is for, or was for last. */
  phone = "";
  /** How the last thing went. It outlasts the line. */
  note = "";

  private pc: RTCPeerConnection | null = null;
  private line: LineChannel | null = null;
  /** The shelf items and the texts that wait for the link. */
  private queue: string[] = [];
  private texts: string[] = [];
  /** Rises with every wait, call and close. What began in an earlier round must leave the line alone. */
  private round = 0;
  /** The offer that was last answered through the mailbox. */
  private last = "";
  private readonly inbox: Inbox;

  constructor(
    private readonly store: IslandStore,
    private readonly phones: Phones,
    /** A file has come. */
    private readonly arrived: () => unknown,
  ) {
    this.inbox = new Inbox(store.api);
    store.register({
      events: {
        "remote-here": ({ phone, here }) => here && this.stateFor(phone) === "waiting" && this.askToCall(),
      },
      duty: () => {
        if (this.state && !this.allows(this.phone)) this.close(t("phoneNoControl"));
      },
    });
  }

  stateFor(phone: string): LineState {
    return phone === this.phone ? this.state : "";
  }

  /** Has the phone link up, unless it is linked, and sends it these shelf items and texts. */
  open(phone: string, ids: readonly string[] = [], texts: readonly string[] = []): void {
    this.turnTo(phone);
    this.queue.push(...ids);
    this.texts.push(...texts);
    if (this.line) void this.sendAll(this.line);
    if (this.state) return;

    const round = ++this.round;
    this.note = "";
    this.wait(WAIT_MS, t("phoneNoWay"));
    if (round !== this.round) return;
    if (!this.phones.find(phone)?.app) void this.watchMailbox(round, ids.length + texts.length > 0);
    else if (this.phones.here.has(phone)) this.askToCall();
    else this.pushComing();
  }

  /** Answers an app's offer. Empty when that fails. */
  async accept(phone: string, sdp: string): Promise<string> {
    this.turnTo(phone);
    const round = ++this.round;
    this.hangUp();
    this.wait(WAIT_AFTER_CALL_MS);
    const answer = round === this.round ? await this.pick(sdp) : "";
    if (!answer && round === this.round) this.close();
    return answer;
  }

  close(note = this.note): void {
    this.round++;
    this.stopWaiting();
    this.hangUp();
    this.state = "";
    this.note = note;
    this.queue = [];
    this.texts = [];
    this.store.notify();
  }

  /** Only an app has rights to lose. */
  private allows(id: string): boolean {
    const phone = this.phones.grantedTo(id);
    return phone !== undefined && (!phone.app || phone.may.control);
  }

  private turnTo(phone: string): void {
    if (phone === this.phone) return;
    this.close("");
    this.phone = phone;
  }

  private wait(limitMs: number, noteAfterwards?: string): void {
    this.state = "waiting";
    this.store.after("phone.lineWait", limitMs, () => this.close(noteAfterwards));
    this.store.notify();
  }

  private stopWaiting(): void {
    this.store.stop("phone.lineWait");
    this.store.stop("phone.linePoll");
  }

  private hangUp(): void {
    const { line, pc } = this;
    this.line = null;
    this.pc = null;
    line?.close();
    pc?.close();
  }

  private askToCall(): void {
    this.store.api.remoteSay(this.phone, { files: true });
  }

  private pushComing(): void {
    const note = { title: "Quillet", body: t("phoneComing"), lang: language(), files: true };
    // Without the push the user can still open the line on the phone, as its row says.
    this.store.api.phoneTest(this.phone, note).catch(() => {});
  }

  private async watchMailbox(round: number, somethingWaits: boolean): Promise<void> {
    // What lies there now is from an earlier attempt.
    await this.store.api.phoneLineTake(this.phone);
    if (!this.waitsIn(round)) return;
    if (somethingWaits) this.pushComing();
    await this.poll(round);
  }

  private async poll(round: number): Promise<void> {
    const offers = await this.store.api.phoneLineTake(this.phone);
    const { sdp, n } = asFields(offers?.[0]);
    if (this.waitsIn(round) && isOffer(sdp) && sdp !== this.last) await this.answer(sdp, n);
    if (this.waitsIn(round)) this.store.after("phone.linePoll", POLL_MS, () => this.poll(round));
  }

  private waitsIn(round: number): boolean {
    return round === this.round && this.state === "waiting";
  }

  private async answer(offer: string, n: unknown): Promise<void> {
    this.last = offer;
    const sdp = await this.pick(offer);
    if (sdp) await this.store.api.phoneLinePut(this.phone, { sdp, n });
  }

  /** Makes a new connection the line's. Empty when the offer is no good, or the line has moved on meanwhile. */
  private async pick(offer: string): Promise<string> {
    this.hangUp();
    try {
      const pc = newPeer();
      this.pc = pc;
      onChannel(pc, (channel) => (this.pc === pc && !this.line ? this.link(pc, channel) : channel.close()));
      pc.addEventListener("connectionstatechange", () => {
        const lost = pc.connectionState === "failed" || pc.connectionState === "closed";
        if (lost && this.pc === pc && this.state === "linked") this.close();
      });
      const answer = await answerOffer(pc, offer);
      return this.pc === pc ? answer : "";
    } catch (error) {
      this.store.api.log(`phone files: ${String(error)}`);
      return "";
    }
  }

  private link(pc: RTCPeerConnection, channel: RTCDataChannel): void {
    const { phone } = this;
    const line = new LineChannel(channel, {
      file: (header) => this.receive(phone, header),
      text: async (text) => (await this.store.api.phoneText(text)) && this.say(phone, t("phoneText")),
      closed: () => this.pc === pc && this.close(),
    });
    this.stopWaiting();
    this.line = line;
    this.state = "linked";
    this.note = "";
    this.store.notify();
    void this.sendAll(line);
  }

  private receive(phone: string, header: ShelfAbout): Sink {
    return this.inbox.receive(header, {
      progress: (came) => this.say(phone, progressNote("phoneReceiving", header, came)),
      over: (name) => {
        this.say(phone, name === null ? t("shelfFailed") : t("phoneReceived", { v: name }));
        if (name !== null) this.arrived();
      },
    });
  }

  private async sendAll(line: LineChannel): Promise<void> {
    const { phone } = this;
    for (const text of this.texts.splice(0)) {
      this.say(phone, t((await line.sendText(text)) ? "phoneSentText" : "phoneNoWay"));
    }
    // What waits after this line has gone may be meant for another phone.
    while (this.line === line) {
      const id = this.queue.shift();
      if (id === undefined) return;
      await this.sendFile(phone, line, id);
    }
  }

  private async sendFile(phone: string, line: LineChannel, id: string): Promise<void> {
    const { api } = this.store;
    const about = await api.shelfAbout(id);
    if (!about || this.line !== line) return;
    const sent = await line.send(about, {
      read: (from, length) => api.shelfPart(id, from, length),
      progress: (bytes) => this.say(phone, progressNote("phoneSending", about, bytes)),
    });
    this.say(phone, sent ? t("phoneSentFile", { v: about.name }) : t("phoneNoWay"));
  }

  private say(phone: string, note: string): void {
    if (phone !== this.phone || note === this.note) return;
    this.note = note;
    this.store.notify();
  }
}
