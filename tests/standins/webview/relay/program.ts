// The relay's end of the link to the DLL. A frame is two little-endian 32-bit sizes, a JSON head and a body.

import { EventEmitter } from "node:events";
import type { Socket } from "node:net";

const SIZES_BYTES = 8;
const MAX_HELLO_BYTES = 64 * 1024;
const NO_BYTES: Buffer = Buffer.alloc(0);

/** The web view's size in CSS pixels, and what the program set. */
export interface View {
  width: number;
  height: number;
  zoom: number;
  /** The zoom times the monitor's scale. */
  devicePixelRatio: number;
}

export interface Answer {
  /** The web view or the whole program has gone. */
  closed?: boolean;
  allowed?: boolean;
  status?: number;
  headers?: string;
  body: Buffer;
}

type Head =
  | { kind: "hello"; token: string; dataFolder: string; tempFolder: string }
  | { kind: "navigate"; uri: string }
  | { kind: "view"; view: View }
  | { kind: "fault"; text: string }
  | { kind: "post" }
  | { kind: "answer"; id: number };

interface Events {
  hello: [];
  navigate: [];
  view: [];
  post: [json: string];
  fault: [text: string];
  gone: [];
}

/** One running quillet.exe. Says nothing until it has shown the token. */
export class Program extends EventEmitter<Events> {
  /** Linux paths. */
  dataFolder = "";
  tempFolder = "";
  /** Where it last navigated. */
  uri: string | undefined;
  view: View | undefined;

  private trusted = false;
  private lastId = 0;
  private readonly waiting = new Map<number, (answer: Answer) => void>();
  private pieces: Buffer[] = [];
  private received = 0;
  private needed = SIZES_BYTES;

  constructor(
    private readonly socket: Socket,
    private readonly isToken: (text: string) => boolean,
  ) {
    super();
    socket.on("data", (piece) => this.take(piece));
    socket.on("error", () => socket.destroy());
    socket.on("close", () => {
      for (const resolve of this.waiting.values()) resolve({ closed: true, body: NO_BYTES });
      this.emit("gone");
    });
  }

  /** Resolves when the program has dealt with it, or has gone. Frames arrive in the order of the calls. */
  ask(kind: string, fields: object = {}, body = NO_BYTES): Promise<Answer> {
    if (this.socket.destroyed) return Promise.resolve({ closed: true, body: NO_BYTES });
    const id = ++this.lastId;
    const head = Buffer.from(JSON.stringify({ ...fields, kind, id }));
    const sizes = Buffer.alloc(SIZES_BYTES);
    sizes.writeUInt32LE(head.length, 0);
    sizes.writeUInt32LE(body.length, 4);
    this.socket.cork();
    for (const part of [sizes, head, body]) this.socket.write(part);
    this.socket.uncork();
    return new Promise((resolve) => this.waiting.set(id, resolve));
  }

  hangUp(): void {
    this.socket.destroy();
  }

  /** Joins the pieces only when a frame is whole, so that a large one is copied once. */
  private take(piece: Buffer): void {
    this.pieces.push(piece);
    this.received += piece.length;
    if (this.received < this.needed) return;
    let bytes = Buffer.concat(this.pieces);
    while (!this.socket.destroyed) {
      this.needed = SIZES_BYTES;
      if (bytes.length < this.needed) break;
      const headEnd = SIZES_BYTES + bytes.readUInt32LE(0);
      this.needed = headEnd + bytes.readUInt32LE(4);
      if (!this.trusted && this.needed > MAX_HELLO_BYTES) this.socket.destroy();
      if (bytes.length < this.needed) break;
      const head = bytes.toString("utf8", SIZES_BYTES, headEnd);
      if (this.trusted) this.handle(JSON.parse(head), bytes.subarray(headEnd, this.needed));
      else this.greet(head);
      bytes = bytes.subarray(this.needed);
    }
    this.pieces = [bytes];
    this.received = bytes.length;
  }

  private greet(text: string): void {
    try {
      const head: Head = JSON.parse(text);
      if (head.kind !== "hello" || !this.isToken(head.token)) throw new Error("A stranger");
      this.dataFolder = head.dataFolder;
      this.tempFolder = head.tempFolder;
    } catch {
      this.socket.destroy();
      return;
    }
    this.trusted = true;
    this.emit("hello");
  }

  private handle(head: Head, body: Buffer): void {
    switch (head.kind) {
      case "answer":
        this.waiting.get(head.id)?.({ ...head, body });
        this.waiting.delete(head.id);
        break;
      case "navigate":
        this.uri = head.uri;
        this.emit("navigate");
        break;
      case "view":
        this.view = head.view;
        this.emit("view");
        break;
      case "post":
        this.emit("post", body.toString());
        break;
      case "fault":
        this.emit("fault", head.text);
        break;
    }
  }
}
