// The app's side of the live line of docs/phone-protocol.md.

import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { until } from "../../e2e/harness/wait.ts";
import type { Message, RelayLine, RelayService } from "./relay.ts";
import { hkdf, open, seal } from "./sealing.ts";

const label = "quillet-line-1";

export type Said = Record<string, unknown>;

export interface RemoteReply extends Said {
  ok: boolean;
  why: string;
}

/** One direction of one keying. */
class Direction {
  readonly #key: Buffer;
  #counter = 0n;

  constructor(secret: Buffer, name: string, his: Buffer) {
    this.#key = hkdf(label, secret, Buffer.concat([Buffer.from(name), his]), 32);
  }

  seal(text: string): Buffer {
    const nonce = this.#nextNonce();
    return Buffer.concat([nonce.subarray(4), seal(this.#key, nonce, text, label)]);
  }

  open(frame: Buffer): string {
    const nonce = this.#nextNonce();
    assert.deepEqual(frame.subarray(0, 8), nonce.subarray(4), "a frame out of turn");
    return open(this.#key, nonce, frame.subarray(8), label).toString();
  }

  #nextNonce(): Buffer {
    const nonce = Buffer.alloc(12);
    nonce.writeBigUInt64BE(++this.#counter, 4);
    return nonce;
  }
}

/** A phone's app. While it is open it keys anew whenever the computer comes, and then asks for the state. */
export class PhoneApp {
  /** Its line at the relay, for a test that plays a hostile one. */
  readonly line: RelayLine;
  /** What the computer has said, and neither `next` nor `ask` has taken. */
  readonly inbox: Said[] = [];
  /** All the computer's state pushes, laid over each other. */
  readonly now: Said = {};

  readonly #secret: Buffer;
  #hi: Buffer | undefined;
  #keys: { toPhone: Direction; toPc: Direction } | undefined;
  #fault: unknown;
  #asks = 0;

  constructor(relay: RelayService, secret: Buffer) {
    this.#secret = secret;
    this.line = relay.line(hkdf(label, secret, "line", 16).toString("hex"));
  }

  /** Goes on the line, and waits until it has keys with the computer. */
  async open(): Promise<this> {
    this.#keys = undefined;
    this.line.acceptApp((message) => this.#hear(message));
    await this.keyed();
    return this;
  }

  close(): void {
    this.#keys = undefined;
    this.line.dropApp();
  }

  async keyed(): Promise<void> {
    await this.#until("keys on the line", () => this.#keys);
  }

  /** Sends an ask that wants no reply. */
  tell(ask: unknown): void {
    assert(this.#keys, "the app has no keys");
    this.line.sendFromApp(this.#keys.toPc.seal(JSON.stringify(ask)));
  }

  /** Sends a numbered ask and waits for its reply. */
  ask<T = Said>(ask: Said): Promise<RemoteReply & T> {
    const n = ++this.#asks;
    this.tell({ ...ask, n });
    return this.next((said) => said.re === n);
  }

  /** Waits for a value that has this key, or passes this test, and takes it from the inbox. */
  next<T = Said>(wanted: string | ((said: Said) => boolean)): Promise<T> {
    const matches = typeof wanted === "string" ? (said: Said) => wanted in said : wanted;
    return this.#until(`${wanted} on the line`, () => {
      const index = this.inbox.findIndex(matches);
      return index < 0 ? undefined : (this.inbox.splice(index, 1)[0] as T);
    });
  }

  /** Waits until that key of the pushed state is there and passes the test. */
  async state<T = unknown>(key: string, matches: (value: T) => boolean = () => true): Promise<T> {
    await this.#until(`"${key}" in the app's state`, () => key in this.now && matches(this.now[key] as T));
    return this.now[key] as T;
  }

  /** Also ends, with the reason, once the computer has sent a frame that does not open. */
  #until<T>(what: string, probe: () => T) {
    return until(what, () => {
      if (this.#fault) throw this.#fault;
      return probe();
    });
  }

  #hear(message: Message): void {
    try {
      if (typeof message === "string") this.#hearText(JSON.parse(message));
      else if (this.#keys) this.#hearValue(JSON.parse(this.#keys.toPhone.open(message)));
    } catch (error) {
      this.#fault ??= error;
    }
  }

  #hearText({ peer, hi }: { peer?: boolean; hi?: string }): void {
    if (peer !== undefined) {
      this.#keys = undefined;
      this.#hi = peer ? randomBytes(16) : undefined;
      if (this.#hi) this.line.sendFromApp(JSON.stringify({ hi: this.#hi.toString("base64url") }));
    } else if (hi && this.#hi) {
      const his = Buffer.concat([Buffer.from(hi, "base64url"), this.#hi]);
      const direction = (name: string) => new Direction(this.#secret, name, his);
      this.#hi = undefined;
      this.#keys = { toPhone: direction("to-phone"), toPc: direction("to-pc") };
      this.tell({ do: "state" });
    }
  }

  #hearValue(said: Said): void {
    this.inbox.push(said);
    Object.assign(this.now, said.now);
  }
}
