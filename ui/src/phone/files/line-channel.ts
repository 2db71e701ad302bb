// The frames of the file line. A file is its header, its bytes in chunks, and "end"; a text is one frame.

import type { ShelfAbout } from "../../bridge/index.ts";
import { asFields, asText, type Fields } from "../../store/index.ts";
import { cutText } from "../../texts/index.ts";

const CHUNK_BYTES = 60_000;
export const SLICE_BYTES = 16 * CHUNK_BYTES;
const WINDOW_BYTES = 4 * 1024 * 1024;
const TEXT_CHARS = 200_000;
const NAME_CHARS = 200;
const TYPE_CHARS = 100;

/** Takes one incoming file: its chunks in order, then exactly one of `end` and `broken`. */
export interface Sink {
  /** `came` counts this chunk too. */
  part(chunk: ArrayBuffer, came: number): void;
  end(): void;
  broken(): void;
}

export interface LineHandlers {
  file(header: ShelfAbout): Sink;
  text(text: string): void;
  closed(): void;
}

export interface Source {
  /** Null or empty when the file cannot be read there. */
  read(from: number, length: number): Promise<ArrayBuffer | null>;
  progress(sent: number): void;
}

function parseFrame(text: string): Fields {
  try {
    return asFields(JSON.parse(text));
  } catch {
    return {};
  }
}

function readFileFrame({ name, size, type }: Fields): ShelfAbout | null {
  if (typeof name !== "string" || name === "" || typeof size !== "number") return null;
  if (!Number.isFinite(size) || size < 0) return null;
  return { name: cutText(name, NAME_CHARS), size, type: cutText(asText(type), TYPE_CHARS) };
}

/** One open data channel. It sends one thing at a time, in the order in which it was asked to. */
export class LineChannel {
  private coming: { size: number; came: number; sink: Sink } | null = null;
  private queue: Promise<unknown> = Promise.resolve();
  private over = false;
  /** Ends a send's wait for the channel's buffer. */
  private wake = () => {};

  constructor(
    private readonly channel: RTCDataChannel,
    private readonly on: LineHandlers,
  ) {
    channel.binaryType = "arraybuffer";
    channel.bufferedAmountLowThreshold = WINDOW_BYTES / 4;
    channel.addEventListener("message", ({ data }) => this.heard(data));
    channel.addEventListener("bufferedamountlow", () => this.wake());
    channel.addEventListener("close", () => this.close());
    channel.addEventListener("error", () => this.close());
  }

  /** True once the channel has taken it. Nothing confirms its arrival. */
  sendText(text: string): Promise<boolean> {
    return this.inTurn(() => this.sendFrame({ k: "text", text: cutText(text, TEXT_CHARS) }));
  }

  /** True once the channel has taken all of it. A file that fails gets no "end", so the phone throws it away. */
  send({ name, size, type }: ShelfAbout, source: Source): Promise<boolean> {
    return this.inTurn(async () => {
      if (!this.sendFrame({ k: "file", name, size, type })) return false;
      for (let sent = 0; sent < size; ) {
        const slice = await source.read(sent, Math.min(SLICE_BYTES, size - sent));
        if (!slice?.byteLength || !(await this.sendSlice(slice))) return false;
        sent += slice.byteLength;
        source.progress(sent);
      }
      return this.sendFrame({ k: "end" });
    });
  }

  close(): void {
    if (this.over) return;
    this.over = true;
    this.channel.close();
    this.wake();
    this.drop();
    this.on.closed();
  }

  private get open(): boolean {
    return !this.over && this.channel.readyState === "open";
  }

  private inTurn(send: () => boolean | Promise<boolean>): Promise<boolean> {
    const sent = this.queue.then(send).catch(() => false);
    this.queue = sent;
    return sent;
  }

  private sendFrame(frame: object): boolean {
    if (!this.open) return false;
    this.channel.send(JSON.stringify(frame));
    return true;
  }

  private async sendSlice(slice: ArrayBuffer): Promise<boolean> {
    for (let at = 0; at < slice.byteLength; at += CHUNK_BYTES) {
      if (this.open && this.channel.bufferedAmount > WINDOW_BYTES) {
        await new Promise<void>((resolve) => {
          this.wake = resolve;
        });
      }
      if (!this.open) return false;
      this.channel.send(slice.slice(at, at + CHUNK_BYTES));
    }
    return true;
  }

  private heard(message: string | ArrayBuffer): void {
    if (this.over) return;
    if (typeof message === "string") this.heardFrame(parseFrame(message));
    else this.heardChunk(message);
  }

  private heardChunk(chunk: ArrayBuffer): void {
    const { coming } = this;
    if (!coming || chunk.byteLength === 0) return;
    coming.came += chunk.byteLength;
    if (coming.came > coming.size) this.drop();
    else coming.sink.part(chunk, coming.came);
  }

  private heardFrame(frame: Fields): void {
    if (frame.k === "file") this.begin(readFileFrame(frame));
    if (frame.k === "end") this.end();
    if (frame.k === "text" && typeof frame.text === "string") this.on.text(cutText(frame.text, TEXT_CHARS));
  }

  private begin(header: ShelfAbout | null): void {
    this.drop();
    if (header) this.coming = { size: header.size, came: 0, sink: this.on.file(header) };
  }

  private end(): void {
    const { coming } = this;
    this.coming = null;
    if (coming?.came === coming?.size) coming?.sink.end();
    else coming?.sink.broken();
  }

  private drop(): void {
    const { coming } = this;
    this.coming = null;
    coming?.sink.broken();
  }
}
