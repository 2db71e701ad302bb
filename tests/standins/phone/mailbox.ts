import { serviceHost, type WebService } from "../network/internet.ts";

/** The web service's mailbox. It holds no key. */
export class MailboxService {
  readonly #channels = new Map<string, Map<string, string>>();

  /** The sealed items of a channel by their slots, also for a test that tampers with them. */
  slots(channel: string): Map<string, string> {
    const slots = this.#channels.get(channel) ?? new Map<string, string>();
    this.#channels.set(channel, slots);
    return slots;
  }

  take(channel: string, prefix: string): [slot: string, item: string][] {
    const slots = this.slots(channel);
    const items = [...slots].filter(([slot]) => slot.startsWith(prefix));
    for (const [slot] of items) slots.delete(slot);
    return items;
  }

  readonly answer: WebService = ({ method, host, path, headers, body }) => {
    if (host !== serviceHost || path !== "/api/box.php") return undefined;
    if (method !== "POST" || headers["content-type"] !== "application/json") return { status: 400 };
    const { do: verb, c: channel, slot, data } = JSON.parse(body.toString());
    if (!/^[0-9a-f]{32}$/.test(channel) || typeof slot !== "string") return { status: 400 };
    if (verb === "take") return { body: { items: Object.fromEntries(this.take(channel, slot)) } };
    if (verb !== "put" || !/^[\w-]+$/.test(data)) return { status: 400 };
    this.slots(channel).set(slot, data);
    return { body: { ok: true } };
  };
}
