import { randomBytes } from "node:crypto";
import { until } from "../../e2e/harness/wait.ts";
import type { MailboxService } from "./mailbox.ts";
import type { PushMessage, Subscription } from "./push.ts";
import { Channel } from "./sealing.ts";

export interface Greeting {
  computer: string;
  lang: string;
  who: string;
}

export interface PhoneTraits {
  name: string;
  /** It runs the app, not the web page. */
  app: boolean;
  subscription: Subscription | null;
}

/** A phone, as far as it speaks through the mailbox and hears pushes. */
export class Phone {
  readonly secret = randomBytes(32);
  readonly channel = new Channel(this.secret);
  readonly id = this.channel.name.slice(0, 12);
  readonly #mailbox: MailboxService;
  readonly traits: PhoneTraits;

  constructor(mailbox: MailboxService, traits: PhoneTraits) {
    this.#mailbox = mailbox;
    this.traits = traits;
  }

  /** Takes the code as it is shown, or the address in its QR code, and waits for the computer's last word. */
  async pair(code: string): Promise<{ hello: Greeting; done: { ok: boolean; who: string | null } }> {
    const channel = new Channel(code.replace(/^.*#/, "").replaceAll("-", ""));
    const { name, app, subscription: push } = this.traits;
    const hello = await this.take<Greeting>("hello", channel);
    this.put(
      "join",
      { name, secret: this.secret.toString("base64url"), push, app: app ? { os: "Test OS" } : null },
      channel,
    );
    return { hello, done: await this.take("done", channel) };
  }

  put(slot: string, value: unknown, channel = this.channel): void {
    this.#mailbox.slots(channel.name).set(slot, channel.sealItem(slot, value));
  }

  /** Waits until the computer has left something in a slot that begins with `prefix`. */
  async take<T = Record<string, unknown>>(prefix: string, channel = this.channel): Promise<T> {
    const [slot, item] = await until(`mail in "${prefix}"`, () => this.#mailbox.take(channel.name, prefix)[0]);
    return channel.openItem(slot, item);
  }

  /** Waits for a push whose payload has this key, and removes it from the subscription's messages. */
  nextPush(key: string): Promise<PushMessage> {
    return until(`a push with "${key}"`, () => {
      const messages = this.traits.subscription?.messages ?? [];
      const index = messages.findIndex(({ payload }) => key in payload);
      return index < 0 ? undefined : messages.splice(index, 1)[0];
    });
  }

  answer(token: string, say: string, answers?: object): void {
    this.put(`a-${token}`, { id: token, say, answers });
  }
}
