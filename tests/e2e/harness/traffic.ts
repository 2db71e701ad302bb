import type { Page } from "playwright-core";
import { Journal } from "./journal.ts";

interface Message {
  id?: string | number;
  command?: string;
  args?: unknown;
  result?: unknown;
  error?: unknown;
  event?: string;
  payload?: unknown;
}

/** What the page's global object has while it is tapped. */
interface Tapped {
  chrome?: { webview?: EventTarget & { postMessage(message: unknown): void } };
  reportMessage(json: string): void;
}

/** The program's refusal of a call. The message is the error text as the page gets it. */
export class CommandError extends Error {}

/** Runs in the page. "interactive" comes after the stand-in's script and before the page's own modules. */
function tapWebView(): void {
  document.addEventListener("readystatechange", () => {
    const { chrome, reportMessage } = globalThis as unknown as Tapped;
    const webview = chrome?.webview;
    if (document.readyState !== "interactive" || !webview) return;
    const post = webview.postMessage.bind(webview);
    webview.addEventListener("message", (event) => reportMessage(JSON.stringify((event as MessageEvent).data)));
    webview.postMessage = (message) => {
      reportMessage(JSON.stringify(message));
      post(message);
    };
  });
}

/** Listens in on the page and the program, and makes calls as the page does. */
export class Traffic {
  readonly events = new Journal("event");
  readonly calls = new Journal("call");
  readonly #page: Page;
  readonly #waiting = new Map<unknown, (reply: Message) => void>();
  #callCount = 0;

  /** Must come before the page loads. */
  static async tap(page: Page): Promise<Traffic> {
    const traffic = new Traffic(page);
    await page.exposeFunction("reportMessage", (json: string) => traffic.#hear(JSON.parse(json) ?? {}));
    await page.addInitScript(tapWebView);
    return traffic;
  }

  private constructor(page: Page) {
    this.#page = page;
  }

  // Replies take the same way as events, so what the program sent before a reply is in the journal by then.
  #hear(message: Message): void {
    const settle = this.#waiting.get(message.id);
    if (message.event !== undefined) this.events.add(message.event, message.payload);
    else if (message.command === undefined) settle?.(message);
    else if (!settle) this.calls.add(message.command, message.args);
  }

  async call<T>(command: string, args: unknown): Promise<T> {
    const id = `test-${++this.#callCount}`;
    const replied = new Promise<Message>((resolve) => this.#waiting.set(id, resolve));
    await this.#page.evaluate(
      (json) => (globalThis as unknown as Tapped).chrome?.webview?.postMessage(JSON.parse(json)),
      JSON.stringify({ id, command, args }),
    );
    const { result, error } = await replied;
    this.#waiting.delete(id);
    if (error !== undefined) throw new CommandError(typeof error === "string" ? error : JSON.stringify(error));
    return result as T;
  }
}

/**
 * Makes the request that the page would, but from here: the browser's driver copies every body several times as text,
 * which costs seconds for each megabyte.
 */
export async function postCall(
  pageUrl: string,
  command: string,
  body: Uint8Array | object,
  headers: Record<string, string>,
): Promise<Buffer> {
  const isRaw = body instanceof Uint8Array;
  const reply = await fetch(new URL(`/call/${command}`, pageUrl), {
    method: "POST",
    headers: { "content-type": isRaw ? "application/octet-stream" : "application/json", referer: pageUrl, ...headers },
    body: isRaw ? (body as Uint8Array<ArrayBuffer>) : JSON.stringify(body),
  });
  const bytes = Buffer.from(await reply.arrayBuffer());
  if (!reply.ok) throw new CommandError(bytes.toString());
  return bytes;
}
