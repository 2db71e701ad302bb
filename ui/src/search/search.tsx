import type { SearchKind, SearchReply, SearchRow, WindowEntry } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import { PictureCache } from "../widgets/index.ts";
import { SearchPanel } from "./search-panel.tsx";

const ASK_AGAIN_MS = 1500;
const MOST_PICTURES = 400;

/** The search panel: apps, files and folders by name, and the open windows while nothing is typed. */
export class Search {
  text = "";
  kind: SearchKind = "all";
  /** Null without a query, and when it failed. */
  reply: SearchReply | null = null;
  /** The index of the row that Enter opens. */
  highlight = 0;
  /** Null until the program has answered. */
  windows: WindowEntry[] | null = null;
  /** Counts the openings of the panel, at each of which the field takes the keyboard. */
  opening = 0;
  readonly pictures = new PictureCache(MOST_PICTURES);

  private request = 0;
  private readonly closed = new Set<string>();

  constructor(readonly store: IslandStore) {
    store.register({
      panels: {
        search: {
          view: () => <SearchPanel search={this} />,
          opened: () => this.beginSearch(),
          left: () => this.forget(),
        },
      },
    });
  }

  get rows(): SearchRow[] {
    return this.reply?.rows ?? [];
  }

  get openWindows(): WindowEntry[] {
    return this.windows?.filter(({ id }) => !this.closed.has(id)) ?? [];
  }

  /** The first walk of the disk is under way. A search that is switched off is never ready either. */
  get indexing(): boolean {
    return this.reply?.ready === false && this.store.settings.search === "on";
  }

  query(text: string, kind = this.kind): void {
    this.text = text;
    this.kind = kind;
    this.dropRequest();
    if (text.trim()) this.ask();
    else this.reply = null;
    this.store.notify();
  }

  move(delta: number): void {
    this.highlight = Math.max(0, Math.min(this.highlight + delta, this.rows.length - 1));
    this.store.notify();
  }

  open(row: SearchRow | undefined): void {
    if (!row) return;
    this.store.api.searchOpen(row.id);
    this.store.go("rest");
  }

  showWindow({ id }: WindowEntry): void {
    this.store.api.windowShow(id);
    this.store.go("rest");
  }

  /** The tile goes at once, and comes back if the window could not be asked to close. */
  async closeWindow({ id }: WindowEntry): Promise<void> {
    this.closed.add(id);
    this.store.notify();
    if (await this.store.api.windowClose(id)) return;
    this.closed.delete(id);
    this.store.notify();
  }

  private async beginSearch(): Promise<void> {
    const opening = ++this.opening;
    if (this.store.settings.search === "") this.store.change({ search: "on" });
    this.store.notify();
    const windows = await this.store.api.windows();
    if (opening !== this.opening || !this.store.shows("search")) return;
    this.windows = windows ?? [];
    this.closed.clear();
    this.store.notify();
  }

  private async ask(again = false): Promise<void> {
    const request = this.request;
    const reply = await this.store.api.search(this.text, this.kind);
    if (request !== this.request) return;
    // A reply that the user did not ask for must not change what Enter opens.
    const chosen = again && this.highlight > 0 ? this.rows[this.highlight]?.id : undefined;
    this.reply = reply;
    this.highlight = Math.max(
      0,
      this.rows.findIndex(({ id }) => id === chosen),
    );
    if (this.indexing) this.store.after("search", ASK_AGAIN_MS, () => this.ask(true));
    this.store.notify();
  }

  private dropRequest(): void {
    this.request++;
    this.store.stop("search");
  }

  private forget(): void {
    this.dropRequest();
    this.text = "";
    this.kind = "all";
    this.reply = null;
    this.windows = null;
  }
}
