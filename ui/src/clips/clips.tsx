import type { ClipRow } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import type { PictureCache } from "../widgets/index.ts";
import { ClipboardPanel } from "./clipboard-panel.tsx";

/** A phone that copied texts can be sent to. */
export interface ClipsPhone {
  name: string;
  send(clipId: string): unknown;
}

/** The last list of the clipboard history, which the program keeps, and the search in it. */
export class Clips {
  clips: ClipRow[] = [];
  query = "";
  /** The query that `clips` answers; null before the first answer. */
  listedFor: string | null = null;
  /** Set by the phone link. Asked at every redraw. */
  phone: () => ClipsPhone | null = () => null;

  constructor(
    readonly store: IslandStore,
    readonly thumbnails: PictureCache,
  ) {
    store.register({
      panels: { clipboard: { view: () => <ClipboardPanel model={this} />, opened: () => this.listClips() } },
      events: { "clips-changed": () => store.shows("clipboard") && this.listClips() },
      typingEnded: () => {
        if (this.query) this.search("");
      },
    });
  }

  async listClips(): Promise<void> {
    const { query } = this;
    const clips = await this.store.api.clips(query);
    if (!clips || query !== this.query) return;
    this.clips = clips;
    this.listedFor = query;
    this.store.notify();
  }

  search(text: string): void {
    this.query = text;
    void this.listClips();
    this.store.notify();
  }
}
