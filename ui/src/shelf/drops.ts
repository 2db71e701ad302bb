import type { IslandStore } from "../store/index.ts";
import { t } from "../texts/index.ts";
import type { Shelf } from "./shelf.tsx";

/** A drag that is cancelled over the island says nothing more. */
const DRAG_SILENCE_MS = 1500;
const REST_AFTER_DRAG_MS = 300;
const CLOSE_AFTER_DROP_MS = 5000;

const carriesFiles = ({ dataTransfer }: DragEvent) => dataTransfer?.types.includes("Files") === true;

/** The key of the session whose zone the pointer is in; empty anywhere else. */
const zoneOf = ({ target }: DragEvent) =>
  (target instanceof Element && target.closest("[data-session]")?.getAttribute("data-session")) || "";

/** Files that are dragged onto the island, from their first touch until the program has put them on the shelf. */
export class Drops {
  dropping = false;
  /** The session under the pointer; empty for the shelf itself. */
  dropOn = "";
  /** The session on which the last drop landed, until its files have arrived. */
  private dropFor = "";

  constructor(
    private readonly store: IslandStore,
    private readonly shelf: Shelf,
  ) {
    store.register({
      started: () => this.listen(),
      holds: () => this.dropping,
      defersCard: () => this.dropping,
      events: { "shelf-dropped": (ids) => this.arrived(ids) },
    });
  }

  dragOver(key: string): void {
    const { store } = this;
    store.after("shelf.drop", DRAG_SILENCE_MS, () => this.dragEnd());
    if (this.dropping && key === this.dropOn) return;
    this.dropOn = key;
    if (!this.dropping) {
      this.dropping = true;
      if (store.mode === "card") store.owed = true;
      store.openPanel("shelf");
      store.entered = true;
    }
    store.notify();
  }

  dragEnd(): void {
    const { store } = this;
    if (!this.dropping) return;
    this.stopDropping();
    if (store.owed) store.settleOwed();
    else if (!store.inside) store.leaveAfter(REST_AFTER_DRAG_MS);
    store.notify();
  }

  /** `posted` tells whether the program was handed any files. */
  dropped(key: string, posted: boolean): void {
    const { store } = this;
    this.stopDropping();
    this.dropFor = key;
    if (!posted) this.shelf.say(t("shelfFailed"));
    if (!store.inside && store.shows("shelf")) store.leaveAfter(CLOSE_AFTER_DROP_MS);
    store.notify();
  }

  private async arrived(ids: string[]): Promise<void> {
    const { shelf } = this;
    const session = shelf.sessions.sessions.get(this.dropFor);
    this.dropFor = "";
    if (ids.length === 0) return shelf.say(t("shelfFailed"));
    await shelf.listShelf();
    shelf.pickOnly(ids);
    if (session) await shelf.sendFiles(ids, session);
  }

  private stopDropping(): void {
    this.store.stop("shelf.drop");
    this.dropping = false;
    this.dropOn = "";
  }

  private listen(): void {
    const over = (event: DragEvent) => {
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = carriesFiles(event) ? "copy" : "none";
      if (carriesFiles(event)) this.dragOver(zoneOf(event));
    };
    window.addEventListener("dragenter", over);
    window.addEventListener("dragover", over);
    window.addEventListener("dragleave", (event) => event.relatedTarget || this.dragEnd());
    window.addEventListener("drop", (event) => {
      event.preventDefault();
      const files = [...(event.dataTransfer?.files ?? [])];
      const posted = files.length > 0 && this.store.hosted;
      if (posted) this.store.bridge.dropFiles(files);
      this.dropped(zoneOf(event), posted);
    });
  }
}
