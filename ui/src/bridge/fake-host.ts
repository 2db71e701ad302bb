import type { Args, Bytes, Host } from "./host.ts";
import { createBridge, type EventName, type IslandEvents } from "./index.ts";

export interface RecordedCall {
  command: string;
  /** For a command that takes bytes: its headers, and the body as `bytes`. */
  args: Args;
}

/**
 * The program, for the page's unit tests. A command without a scripted reply answers null.
 *
 *     const host = new FakeHost().reply("clips_list", [row]).fail("shelf_text", "language");
 *     const panel = new Panel(host.bridge);
 *     host.emit("clips-changed", null);
 *     expect(host.callsTo("clips_list")).toEqual([{ query: "" }]);
 */
export class FakeHost implements Host {
  readonly bridge = createBridge(this);
  readonly calls: RecordedCall[] = [];
  readonly drops: File[][] = [];
  private readonly replies = new Map<string, (args: Args) => unknown>();
  private readonly listeners: { event: string; handler: (payload: unknown) => void }[] = [];

  /** Answers the command with this result from now on. */
  reply(command: string, result: unknown): this {
    return this.replyWith(command, () => structuredClone(result));
  }

  /** Answers the command with what the function returns; a promise holds the answer back until it settles. */
  replyWith(command: string, respond: (args: Args) => unknown): this {
    this.replies.set(command, respond);
    return this;
  }

  /** Answers the command with this error text from now on. */
  fail(command: string, error: string): this {
    return this.replyWith(command, () => Promise.reject(error));
  }

  /** Runs the event's handlers at once, up to their first `await`. */
  emit<Name extends EventName>(event: Name, payload: IslandEvents[Name]): void {
    for (const listener of this.listeners) {
      if (listener.event === event) listener.handler(asSent(payload));
    }
  }

  /** The arguments of every call of the command so far. */
  callsTo(command: string): Args[] {
    return this.calls.filter((call) => call.command === command).map((call) => call.args);
  }

  /** The events that have a handler, each once, in the order in which the first of its handlers came. */
  get heard(): string[] {
    return [...new Set(this.listeners.map(({ event }) => event))];
  }

  /** What the page wrote to the log, failures of calls and of event handlers included. */
  get log(): string[] {
    return this.callsTo("log_line").map(({ message }) => String(message));
  }

  call(command: string, args: Args): Promise<unknown> {
    return this.answer(command, asSent(args));
  }

  download(command: string, args: Args): Promise<ArrayBuffer> {
    return this.call(command, args) as Promise<ArrayBuffer>;
  }

  upload(command: string, headers: Record<string, string>, bytes: Bytes): Promise<unknown> {
    return this.answer(command, { ...headers, bytes });
  }

  listen(event: string, handler: (payload: unknown) => void): void {
    this.listeners.push({ event, handler });
  }

  dropFiles(files: File[]): void {
    this.drops.push(files);
  }

  private async answer(command: string, args: Args): Promise<unknown> {
    this.calls.push({ command, args });
    return (await this.replies.get(command)?.(args)) ?? null;
  }
}

/** A copy as the other side would get it, which later changes to the original do not reach. */
const asSent = <T>(value: T): T => JSON.parse(JSON.stringify(value));
