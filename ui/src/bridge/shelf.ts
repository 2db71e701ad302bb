// The shelf and its pictures.

import type { PasteOutcome, SessionTarget } from "./agents.ts";
import type { Caller } from "./caller.ts";
import type { Bytes } from "./host.ts";

export interface ShelfRow {
  id: string;
  name: string;
  kind: "folder" | "file" | "picture";
  /** Bytes; 0 for a folder. */
  size: number;
  /** Unix milliseconds. */
  at: number;
  missing: boolean;
}

export interface ShelfList {
  files: ShelfRow[];
  /** The newest screenshots. */
  shots: ShelfRow[];
}

/** A recognised word and its box, in pixels of the picture. */
export interface Word {
  text: string;
  line: number;
  x: number;
  y: number;
  w: number;
  h: number;
}

export type PictureKind = "png" | "jpg" | "webp";

export interface ShelfEvents {
  /** The ids of the items that a drop added. */
  "shelf-dropped": string[];
  /** Whether the drag ended in a drop. */
  "shelf-drag-done": boolean;
}

export const shelfCalls = (call: Caller) => ({
  shelf: () => call.logged<ShelfList>("shelf_list"),
  /** A data URL. */
  shelfThumb: (id: string) => call.logged<string>("shelf_thumb", { id }),
  shelfKeep: (id: string) => call.logged("shelf_keep", { id }),
  shelfRemove: (id: string) => call.logged("shelf_remove", { id }),
  shelfCopy: (ids: readonly string[]) => call.logged<boolean>("shelf_copy", { ids }),
  /** The text in a picture, which is also copied. Rejects with "language" or "failed". */
  shelfText: (id: string) => call.raw<string>("shelf_text", { id }),
  shelfShow: (id: string) => call.logged<boolean>("shelf_show", { id }),
  shelfSend: (ids: readonly string[], { id, agent, cwd }: SessionTarget) =>
    call.logged<PasteOutcome>("shelf_send", { ids, agent, sessionId: id, cwd }),
  shelfDrag: (ids: readonly string[]) => call.logged("shelf_drag", { ids }),

  pictureBytes: (id: string) => call.loggedBytes("picture_bytes", { id }),
  pictureWords: (id: string) => call.logged<Word[]>("picture_words", { id }),
  /** The new file's name, which carries `what`: 1 to 24 ASCII letters and digits. Rejects. */
  pictureSave: (id: string, what: string, kind: PictureKind, bytes: Bytes) =>
    call.rawBody<string>("picture_save", { "x-id": id, "x-what": what, "x-kind": kind }, bytes),
});
