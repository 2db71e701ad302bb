import type { PasteOutcome, ShelfRow } from "../bridge/index.ts";
import { type AgentSession, foldSpaces, type Sessions } from "../sessions/index.ts";
import { type IslandStore, NewestAnswer } from "../store/index.ts";
import { type TextKey, t } from "../texts/index.ts";
import { PictureCache } from "../widgets/index.ts";
import { ShelfDropZones } from "./drop-zones.tsx";
import { Drops } from "./drops.ts";
import { ShelfPanel } from "./shelf-panel.tsx";
import "./shelf.css";

const LIST_EVERY_MS = 2000;
const NOTE_MS = 9000;
/** The press that began a drag may still end in a click. */
const DRAG_CLICK_MS = 400;
const MOST_SESSIONS = 4;

const SENT_NOTES: Partial<Record<PasteOutcome, TextKey>> = {
  pasted: "sentTo",
  opened: "sentOpened",
  copied: "sentCopied",
};

/**
 * The files that the user keeps at hand and the latest screenshots, and what can be done with those that are picked.
 * The slot "shelf.phone" lies among the actions, and acts on `chosen`.
 */
export class Shelf {
  files: ShelfRow[] = [];
  shots: ShelfRow[] = [];
  picked = new Set<string>();
  shelfNote = "";
  draggedOut = false;
  /** The item that the picture editor was last opened for. */
  picture = "";
  readonly thumbnails = new PictureCache();
  readonly drops: Drops;

  private open = false;
  private readonly listings = new NewestAnswer();

  constructor(
    readonly store: IslandStore,
    readonly sessions: Sessions,
  ) {
    this.drops = new Drops(store, this);
    store.register({
      panels: {
        shelf: {
          view: () => (this.drops.dropping ? <ShelfDropZones shelf={this} /> : <ShelfPanel shelf={this} />),
          opened: () => this.opened(),
          left: () => {
            this.open = false;
            store.stop("shelf.list");
          },
        },
      },
      events: {
        "shelf-drag-done": () => {
          store.pressed = false;
        },
      },
    });
  }

  /** The picked items that are still on the disk, each once. */
  get chosen(): ShelfRow[] {
    const rows = [...this.files, ...this.shots.filter(({ id }) => !this.keeps(id))];
    return rows.filter(({ id, missing }) => this.picked.has(id) && !missing);
  }

  /** The sessions that can take a paste, the most recently active first. */
  get recentSessions(): AgentSession[] {
    const activeAt = ({ startedAt, endedAt }: AgentSession) => Math.max(startedAt, endedAt);
    return [...this.sessions.sessions.values()]
      .filter(({ id, closed, key }) => id && !closed && !this.sessions.isWaiting(key))
      .sort((a, b) => activeAt(b) - activeAt(a))
      .slice(0, MOST_SESSIONS);
  }

  /** Whether the item is on the shelf itself, not just among the screenshots. */
  keeps(id: string): boolean {
    return this.files.some((row) => row.id === id);
  }

  async listShelf(): Promise<void> {
    const listing = this.listings.ask();
    const list = await this.store.api.shelf();
    // A slow answer from before a drop would unpick what was dropped.
    if (!list || !this.listings.shows(listing)) return;
    if (JSON.stringify([list.files, list.shots]) === JSON.stringify([this.files, this.shots])) return;

    this.files = list.files;
    this.shots = list.shots;
    const listed = new Set([...this.files, ...this.shots].map(({ id }) => id));
    this.picked = new Set([...this.picked].filter((id) => listed.has(id)));
    this.store.notify();
  }

  pick(id: string): void {
    if (this.draggedOut) return;
    if (!this.picked.delete(id)) this.picked.add(id);
    this.setNote("");
  }

  pickOnly(ids: readonly string[]): void {
    this.picked = new Set(ids);
    this.setNote("");
  }

  say(text: string): void {
    this.setNote(text);
    this.store.after("shelf.note", NOTE_MS, () => this.setNote(""));
  }

  async keep(id: string): Promise<void> {
    await this.store.api.shelfKeep(id);
    await this.listShelf();
  }

  async takeOff(id: string): Promise<void> {
    await this.store.api.shelfRemove(id);
    await this.listShelf();
  }

  async sendFiles(ids: readonly string[], session: AgentSession): Promise<void> {
    const outcome = (await this.store.api.shelfSend(ids, session)) ?? "failed";
    this.say(t(SENT_NOTES[outcome] ?? "shelfFailed", { v: session.project }));
  }

  async copyFiles(ids: readonly string[]): Promise<void> {
    this.say(t((await this.store.api.shelfCopy(ids)) ? "filesCopied" : "shelfFailed"));
  }

  async copyText(id: string): Promise<void> {
    this.setNote(t("readingText"));
    try {
      const text = foldSpaces(await this.store.api.shelfText(id));
      this.say(text ? t("textCopied", { v: text }) : t("textNone"));
    } catch (error) {
      this.say(t(error === "language" ? "textLanguage" : "shelfFailed"));
    }
  }

  dragOut(ids: readonly string[]): void {
    // The system's drag takes the button's release, so the page never sees it.
    this.store.pressed = false;
    this.draggedOut = true;
    this.store.after("shelf.drag", DRAG_CLICK_MS, () => {
      this.draggedOut = false;
    });
    this.store.api.shelfDrag(ids);
  }

  editPicture(id: string): void {
    this.picture = id;
    this.store.openPanel("picture");
  }

  private opened(): void {
    if (!this.open) this.pickOnly([]);
    this.open = true;
    void this.followShelf();
  }

  private async followShelf(): Promise<void> {
    await this.listShelf();
    if (this.open) this.store.after("shelf.list", LIST_EVERY_MS, () => this.followShelf());
  }

  private setNote(text: string): void {
    this.store.stop("shelf.note");
    this.shelfNote = text;
    this.store.notify();
  }
}
