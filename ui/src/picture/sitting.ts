import type { PictureKind } from "../bridge/index.ts";
import type { Shelf } from "../shelf/index.ts";
import type { IslandStore } from "../store/index.ts";
import { t } from "../texts/index.ts";

export type Tool = "hide" | "resize" | "shrink" | "share";

/** The editor's work on one picture. What answers after its end changes nothing that is still shown. */
export class Sitting {
  tool: Tool = "hide";
  bitmap: ImageBitmap | null = null;
  /** Of the file, or of the PNG that the program made of it. */
  byteLength = 0;
  unreadable = false;
  note = "";
  busy = false;
  private ended = false;

  constructor(
    readonly store: IslandStore,
    private readonly shelf: Shelf,
    readonly id: string,
  ) {
    void this.decode();
  }

  choose(tool: Tool): void {
    this.tool = tool;
    this.say("");
  }

  say(note: string): void {
    this.note = note;
    this.store.notify();
  }

  /** Saves a copy beside the picture, with `what` in its name. */
  async save(encoded: Blob | Promise<Blob | null>, what: string, kind: PictureKind): Promise<void> {
    this.busy = true;
    this.store.notify();
    const blob = await encoded;
    const note = blob ? await this.write(blob, what, kind) : t("shelfFailed");
    this.busy = false;
    this.say(note);
  }

  end(): void {
    this.ended = true;
    this.bitmap?.close();
    this.bitmap = null;
  }

  private async write(blob: Blob, what: string, kind: PictureKind): Promise<string> {
    try {
      const name = await this.store.api.pictureSave(this.id, what, kind, await blob.arrayBuffer());
      void this.shelf.listShelf();
      return t("pictureSaved", { v: name });
    } catch {
      return t("pictureNotSaved");
    }
  }

  private async decode(): Promise<void> {
    const bytes = await this.store.api.pictureBytes(this.id);
    const bitmap = bytes && (await createImageBitmap(new Blob([bytes])).catch(() => null));
    if (this.ended) return bitmap?.close();
    this.bitmap = bitmap;
    this.byteLength = bytes?.byteLength ?? 0;
    this.unreadable = !bitmap;
    this.store.notify();
  }
}

export interface ToolProps {
  sitting: Sitting;
  picture: ImageBitmap;
}
