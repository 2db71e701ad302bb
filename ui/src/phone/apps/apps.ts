import type { MediaCover, PhoneView } from "../../bridge/index.ts";
import type { Models } from "../models.ts";
import type { About } from "../overview.ts";
import { jsonBytes } from "../request-views.ts";
import { phoneNow } from "./phone-now.ts";
import { shrinkCover } from "./small-cover.ts";

const GATHER_MS = 120;
const SERVERS_EVERY_MS = 10_000;
/** The program drops a message of much more, and the app would never learn what it held. */
const MESSAGE_BYTES = 250_000;

/** Keeps every app that is on its line up to date, by sending it the parts of the state that have changed. */
export class Apps {
  /** For each app on its line, the JSON text of every key as it was last sent. */
  private readonly memos = new Map<string, Map<string, string>>();
  private pushPending = false;
  private followsServers = false;
  private smallCover: MediaCover | null = null;
  /** The cover that `smallCover` is, or is being made from. */
  private shrunk: MediaCover | null = null;

  constructor(
    private readonly models: Models,
    private readonly about: About,
  ) {
    models.media.watchedElsewhere = () => this.connected.length > 0;
    models.store.register({
      events: {
        "remote-here": ({ phone, here }) => (here ? this.came(phone) : this.left(phone)),
        // The request's end has moved, which the island does not show.
        "phone-asked": () => this.tellApps(),
      },
      duty: () => {
        this.followServers();
        void this.followCover();
        this.tellApps();
      },
    });
  }

  /** Sends the app the whole state again. */
  startOver(phone: string): void {
    this.memos.get(phone)?.clear();
    this.tellApps();
  }

  private get connected(): PhoneView[] {
    return this.models.phones.granted.filter(({ id }) => this.memos.has(id));
  }

  private async came(phone: string): Promise<void> {
    const { store, limits, servers } = this.models;
    this.memos.set(phone, new Map());
    void limits.askCodex();
    void servers.listCommands();
    store.notify();
    await this.about.read();
    this.tellApps();
  }

  private left(phone: string): void {
    this.memos.delete(phone);
    this.models.store.notify();
  }

  private tellApps(): void {
    if (this.pushPending || this.connected.length === 0) return;
    this.pushPending = true;
    this.models.store.after("phone.apps", GATHER_MS, () => {
      this.pushPending = false;
      for (const phone of this.connected) this.tell(phone);
    });
  }

  private tell(phone: PhoneView): void {
    const memo = this.memos.get(phone.id);
    const changed: [string, unknown][] = [];
    for (const [key, value] of Object.entries(phoneNow(this.models, phone, this.about, this.smallCover))) {
      const text = JSON.stringify(value);
      if (memo?.get(key) !== text) changed.push([key, value]);
      memo?.set(key, text);
    }
    if (changed.length === 0) return;
    const messages = jsonBytes(changed) > MESSAGE_BYTES ? changed.map((entry) => [entry]) : [changed];
    for (const entries of messages) {
      this.models.store.api.remoteSay(phone.id, { now: Object.fromEntries(entries), time: Date.now() });
    }
  }

  private followServers(): void {
    const wanted = this.connected.some(({ may }) => may.run);
    if (wanted === this.followsServers) return;
    this.followsServers = wanted;
    if (wanted) this.readServers();
    else this.models.store.stop("phone.servers");
  }

  private readServers(): void {
    this.models.store.after("phone.servers", SERVERS_EVERY_MS, () => this.readServers());
    void this.models.servers.listServers();
  }

  private async followCover(): Promise<void> {
    const { cover } = this.models.media;
    if (cover === this.shrunk || this.connected.length === 0) return;
    this.shrunk = cover;
    const data = cover.data && (await shrinkCover(cover.data));
    if (cover !== this.shrunk) return;
    this.smallCover = data ? { key: cover.key, data } : null;
    this.tellApps();
  }
}
