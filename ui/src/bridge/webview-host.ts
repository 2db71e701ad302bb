import { type Args, type Bytes, type Host, NO_HOST } from "./host.ts";

/** What the page uses of `chrome.webview`. */
export interface WebViewChannel {
  postMessage(message: unknown): void;
  postMessageWithAdditionalObjects(message: unknown, objects: ArrayLike<unknown>): void;
  addEventListener(type: "message", listener: (event: { data: unknown }) => void): void;
}

interface Message {
  id?: unknown;
  result?: unknown;
  error?: unknown;
  event?: unknown;
  payload?: unknown;
}

interface PendingCall {
  resolve(result: unknown): void;
  reject(error: string): void;
}

const DROP_MESSAGE = "quillet-drop";

/** The program that shows this page, or `NO_HOST` in an ordinary browser. Call it once. */
export function connectHost(): Host {
  const channel = (globalThis as { chrome?: { webview?: WebViewChannel } }).chrome?.webview;
  return channel ? new WebViewHost(channel) : NO_HOST;
}

class WebViewHost implements Host {
  // Other scripts may share the channel, and a reply may outlive the load of the page that asked for it.
  private readonly idPrefix = `${crypto.getRandomValues(new Uint32Array(1))}-`;
  private callCount = 0;
  private readonly pending = new Map<unknown, PendingCall>();
  private readonly handlers = new Map<unknown, ((payload: unknown) => void)[]>();

  constructor(private readonly channel: WebViewChannel) {
    channel.addEventListener("message", ({ data }) => {
      if (typeof data === "object" && data !== null) this.receive(data);
    });
  }

  call(command: string, args: Args): Promise<unknown> {
    const id = this.idPrefix + ++this.callCount;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      try {
        this.channel.postMessage({ id, command, args });
      } catch (error) {
        this.receive({ id, error });
      }
    });
  }

  download(command: string, args: Args): Promise<ArrayBuffer> {
    return post(command, { "content-type": "application/json" }, JSON.stringify(args), (reply) => reply.arrayBuffer());
  }

  upload(command: string, headers: Record<string, string>, bytes: Bytes): Promise<unknown> {
    return post(command, { ...headers, "content-type": "application/octet-stream" }, bytes, (reply) => reply.json());
  }

  listen(event: string, handler: (payload: unknown) => void): void {
    this.handlers.set(event, [...(this.handlers.get(event) ?? []), handler]);
  }

  dropFiles(files: File[]): void {
    this.channel.postMessageWithAdditionalObjects(DROP_MESSAGE, files);
  }

  private receive(message: Message): void {
    if ("event" in message) {
      for (const handler of this.handlers.get(message.event) ?? []) handler(message.payload ?? null);
      return;
    }
    const call = this.pending.get(message.id);
    this.pending.delete(message.id);
    if ("error" in message) call?.reject(String(message.error));
    else call?.resolve(message.result ?? null);
  }
}

async function post<T>(
  command: string,
  headers: Record<string, string>,
  body: BodyInit,
  read: (reply: Response) => Promise<T>,
): Promise<T> {
  try {
    const reply = await fetch(`/call/${command}`, { method: "POST", headers, body });
    if (reply.ok) return await read(reply);
    throw (await reply.text()) || `status ${reply.status}`;
  } catch (error) {
    throw String(error);
  }
}
