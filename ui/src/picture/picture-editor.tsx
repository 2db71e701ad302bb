import type { Shelf } from "../shelf/index.ts";
import type { IslandStore } from "../store/index.ts";
import { EditorView } from "./editor-view.tsx";
import { Sitting } from "./sitting.ts";
import "./picture.css";

/**
 * Hides parts of a picture on the shelf, resizes it or shrinks it, always into a copy. What fills the slot
 * "picture.share" becomes a fourth tool; it finds the picture's id and the status line in `sitting`.
 */
export class PictureEditor {
  /** Null while the editor is closed. */
  sitting: Sitting | null = null;

  constructor(store: IslandStore, shelf: Shelf) {
    store.register({
      panels: {
        picture: {
          view: () => this.sitting && <EditorView key={this.sitting.id} sitting={this.sitting} />,
          opened: () => {
            if (this.sitting?.id === shelf.picture) return;
            this.close();
            this.sitting = new Sitting(store, shelf, shelf.picture);
            store.notify();
          },
          left: () => this.close(),
        },
      },
    });
  }

  private close(): void {
    this.sitting?.end();
    this.sitting = null;
  }
}
