import type { EventHandlers } from "./extension.ts";
import {
  type Box,
  collapsedShape,
  hovers,
  placeIsland,
  type RestContents,
  restContents,
  restSize,
  type Size,
  WINDOW,
} from "./geometry.ts";
import type { IslandStore } from "./store.ts";

/** Long enough for the island to have shrunk before the window is cut down to it. */
const COLLAPSE_DELAY_MS = 420;
const RECUT_DELAY_MS = 400;

/** Keeps the program told which part of the window is the island, and turns the pointer's place into hovering. */
export class Placement {
  /** The island's centre along its edge. */
  anchor = WINDOW.width / 2;
  box: Box = { x: 292, y: 0, width: 176, height: 32 };
  /** The program has cut the window down to the resting shape. */
  collapsed = false;

  readonly events: EventHandlers = {
    cursor: (point) => this.store.pointer(hovers(point, this.box)),
    "closed-hover": () => this.store.pointer(true),
    placed: ({ at }) => this.placed(at),
    "screen-changed": async () => {
      await this.fitZoom();
      await this.store.api.reposition();
    },
  };

  constructor(private readonly store: IslandStore) {}

  get restContents(): RestContents {
    const { store } = this;
    const counting = store.fact("countdownLeft") !== null || store.fact("stopwatchTime") !== null;
    return restContents(store.settings.atRest, counting, store.fact("figures"));
  }

  get restSize(): Size {
    return restSize(this.store.edge, this.restContents);
  }

  fitZoom(): Promise<unknown> {
    return this.store.api.fitZoom(window.devicePixelRatio || 1);
  }

  /** Places an island of this size, and tells the program at once where it will come to lie. */
  resized(size: Size): Box {
    const box = placeIsland(this.store.edge, this.anchor, size);
    this.box = box;
    this.store.api.setRect(box.x, box.y, box.width, box.height);
    if (this.collapsed) this.cutOut();
    return box;
  }

  /** Cuts the window down soon after the island has gone to rest, and gives all of it back in any other mode. */
  fitWindow(): void {
    if (this.store.mode === "rest") {
      this.store.afterInMode("collapse", COLLAPSE_DELAY_MS, () => this.collapse());
    } else if (this.collapsed) {
      this.collapsed = false;
      this.store.api.setCollapsed(false);
    }
  }

  private collapse(): void {
    this.collapsed = true;
    // From here on the program reports no leaving, only a new hover.
    this.store.inside = false;
    this.cutOut();
  }

  private cutOut(): void {
    const { edge, api } = this.store;
    const { x, y, width, height } = collapsedShape(edge, placeIsland(edge, this.anchor, this.restSize));
    api.setCollapsed(true, x, y, width, height);
  }

  private async placed(anchor: number): Promise<void> {
    await this.fitZoom();
    this.anchor = anchor;
    this.store.notify();
    if (this.collapsed) this.store.afterInMode("recut", RECUT_DELAY_MS, () => this.cutOut());
  }
}
