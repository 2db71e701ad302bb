import type { IslandApi, ShelfAbout } from "../../bridge/index.ts";
import { type Sink, SLICE_BYTES } from "./line-channel.ts";

/** A data channel cannot ask its sender to wait. A file that gets this far ahead of the disk is given up. */
const BACKLOG_BYTES = 256 * 1024 * 1024;

export interface Arrival {
  progress(came: number): void;
  /** Called once, with the name under which the file was kept, or with null. */
  over(name: string | null): void;
}

interface IncomingFile {
  arrival: Arrival;
  token: string | null;
  /** The chunks that the program has not been given yet. */
  waiting: ArrayBuffer[];
  failed: boolean;
  ended: boolean;
}

/** Takes chunks off the front of the list, as many as make a slice, and joins them. */
function takeSlice(chunks: ArrayBuffer[]): Uint8Array<ArrayBuffer> {
  let length = 0;
  let count = 0;
  for (const { byteLength } of chunks) {
    if (length >= SLICE_BYTES) break;
    length += byteLength;
    count++;
  }
  const slice = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks.splice(0, count)) {
    slice.set(new Uint8Array(chunk), at);
    at += chunk.byteLength;
  }
  return slice;
}

/**
 * Hands incoming files to the program, one call at a time. It has room for only a few open files, so a burst of small
 * ones must take turns; and each file that began is ended exactly once, or its place would stay taken.
 */
export class Inbox {
  private turn: Promise<unknown> = Promise.resolve();
  private backlog = 0;

  constructor(private readonly api: IslandApi) {}

  receive({ name, size }: ShelfAbout, arrival: Arrival): Sink {
    const file: IncomingFile = { arrival, token: null, waiting: [], failed: false, ended: false };
    this.inTurn(async () => {
      file.token = await this.api.phoneFileBegin(name, size);
      if (file.token === null) this.fail(file);
    });
    return {
      part: (chunk, came) => this.part(file, chunk, came),
      end: () => this.inTurn(() => this.finish(file)),
      broken: () => this.fail(file),
    };
  }

  private inTurn(step: () => Promise<void>): void {
    this.turn = this.turn.then(step).catch((error) => this.api.log(`phone files: ${String(error)}`));
  }

  private part(file: IncomingFile, chunk: ArrayBuffer, came: number): void {
    if (this.backlog + chunk.byteLength > BACKLOG_BYTES) this.fail(file);
    if (file.failed) return;
    this.backlog += chunk.byteLength;
    if (file.waiting.push(chunk) === 1) this.inTurn(() => this.write(file));
    file.arrival.progress(came);
  }

  /** What came during one call goes in the next, so the page catches up however long a call takes. */
  private async write(file: IncomingFile): Promise<void> {
    while (file.token !== null && file.waiting.length > 0) {
      const slice = takeSlice(file.waiting);
      this.backlog -= slice.length;
      await this.api.phoneFilePart(file.token, slice).catch((error) => {
        this.api.log(`phone files: ${String(error)}`);
        this.fail(file);
      });
    }
  }

  private fail(file: IncomingFile): void {
    if (file.failed) return;
    file.failed = true;
    for (const { byteLength } of file.waiting.splice(0)) this.backlog -= byteLength;
    this.inTurn(() => this.finish(file));
  }

  private async finish(file: IncomingFile): Promise<void> {
    if (file.ended) return;
    file.ended = true;
    file.arrival.over(file.token === null ? null : await this.api.phoneFileEnd(file.token, !file.failed));
  }
}
