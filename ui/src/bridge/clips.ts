// The clipboard history.

import type { Caller } from "./caller.ts";

export type ClipKind = "text" | "link" | "color" | "picture" | "secret";

export interface ClipRow {
  id: string;
  kind: ClipKind;
  /** The first 300 characters; empty for secrets and pictures. */
  text: string;
  lines: number;
  /** Pixels of a picture, else 0. */
  width: number;
  height: number;
  /** Unix milliseconds. */
  at: number;
  app: string;
  pinned: boolean;
}

export interface ClipEvents {
  "clips-changed": null;
}

export const clipCalls = (call: Caller) => ({
  clips: (query: string) => call.logged<ClipRow[]>("clips_list", { query }),
  /** A data URL. */
  clipThumb: (id: string) => call.logged<string>("clip_thumb", { id }),
  /** The beginning of the text, even of a secret. */
  clipReveal: (id: string) => call.logged<string>("clip_reveal", { id }),
  /** The whole text; null for secrets and pictures. */
  clipText: (id: string) => call.logged<string>("clip_text", { id }),
  clipCopy: (id: string) => call.logged<boolean>("clip_copy", { id }),
  clipPin: (id: string, on: boolean) => call.logged<boolean>("clip_pin", { id, on }),
  clipRemove: (id: string) => call.logged("clip_remove", { id }),
  clipsClear: () => call.logged("clips_clear"),
});
