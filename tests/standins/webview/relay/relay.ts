// Joins the program, which reaches it through the DLL, and a browser that shows its page.

import { EventEmitter, once } from "node:events";
import { createServer as createHttpServer, type Server as HttpServer } from "node:http";
import { type AddressInfo, createServer, type Server, type Socket } from "node:net";
import { type WebSocket, WebSocketServer } from "ws";
import { Gate } from "./gate.ts";
import { Program, type View } from "./program.ts";
import { serve } from "./site.ts";
import { type StoredItems, saveStorage } from "./storage.ts";

export type { View };

const RENDER_PROCESS_EXITED = 1;

type PageMessage =
  | { kind: "message"; json: string; paths: string[] }
  | { kind: "pointer"; x: number; y: number; buttons: number }
  | { kind: "navigation-starting" | "new-window"; uri: string }
  | { kind: "storage"; items: StoredItems }
  | { kind: "pointer-left" | "loaded" | "dropped" };

export interface RelayOptions {
  onFault?(fault: string): void;
}

export async function startRelay(options: RelayOptions = {}): Promise<Relay> {
  // Idle connections stay open: one that is closed just as a client takes it up again fails its request.
  const forBrowser = createHttpServer({ keepAliveTimeout: 0 }).listen(0, "127.0.0.1");
  const forProgram = createServer({ noDelay: true }).listen(0, "127.0.0.1");
  await Promise.all([once(forBrowser, "listening"), once(forProgram, "listening")]);
  return new Relay(forBrowser, forProgram, options);
}

const portOf = (server: Server) => (server.address() as AddressInfo).port;

export class Relay {
  /** Where a browser finds the island. Holds the token. */
  readonly url: string;
  /** To be added to the environment of quillet.exe. */
  readonly env: Record<string, string>;
  /** Every misuse of the web view so far. */
  readonly faults: string[] = [];

  private readonly gate: Gate;
  private readonly sockets = new Set<Socket>();
  private readonly changes = new EventEmitter().setMaxListeners(0);
  private program: Program | undefined;
  /** The newest tab. It is stale from the moment it is told to reload. */
  private page: { socket: WebSocket; program: Program; stale: boolean } | undefined;

  constructor(
    private readonly forBrowser: HttpServer,
    private readonly forProgram: Server,
    private readonly options: RelayOptions,
  ) {
    this.gate = new Gate(portOf(forBrowser));
    this.url = `${this.gate.origin}/?token=${this.gate.token}`;
    this.env = { QUILLET_WEBVIEW_PORT: String(portOf(forProgram)), QUILLET_WEBVIEW_TOKEN: this.gate.token };
    for (const server of [forBrowser, forProgram] as Server[]) {
      server.on("connection", (socket) => {
        this.sockets.add(socket);
        socket.on("close", () => this.sockets.delete(socket));
      });
    }
    forProgram.on("connection", (socket) => this.acceptProgram(socket));
    this.acceptBrowsers();
  }

  /** Undefined until the program has created its web view. */
  get view(): View | undefined {
    return this.program?.view;
  }

  /** Resolves once a running program has navigated to its page. */
  async ready(): Promise<void> {
    await this.readyProgram();
  }

  /** Resolves once a browser's page is connected. */
  async attached(): Promise<void> {
    await this.until(() => this.livePage);
  }

  /** Resolves once no program is connected; what it leaked at exit is in `faults` by then. */
  async disconnected(): Promise<void> {
    await this.until(() => !this.program);
  }

  /** Ends the connection to the program. */
  hangUp(): void {
    this.program?.hangUp();
  }

  /** Drops files (Linux or Windows paths) on the page at a point in CSS pixels, by default the top centre. */
  async dropFiles(paths: string[], at?: { x: number; y: number }): Promise<void> {
    await this.attached();
    this.tellPage({ kind: "drop", paths, at });
    await once(this.changes, "dropped");
  }

  /** Hands the program a message, with files attached, as if the document at `source` had posted it. */
  async postFrom(source: string, message: unknown, paths: string[] = []): Promise<void> {
    await (await this.readyProgram()).ask("message", { source, paths }, Buffer.from(JSON.stringify(message)));
  }

  /** Whether the program would let the page go to `uri`. */
  async mayNavigate(uri: string): Promise<boolean> {
    return (await (await this.readyProgram()).ask("navigation-starting", { uri })).allowed ?? false;
  }

  /** Whether the program would let the page open a window. */
  async mayOpenWindow(uri: string): Promise<boolean> {
    return (await (await this.readyProgram()).ask("new-window", { uri })).allowed ?? false;
  }

  /** Tells the program that a process of the web view failed; by default the page's own. */
  async failProcess(kind = RENDER_PROCESS_EXITED): Promise<void> {
    await (await this.readyProgram()).ask("process-failed", { failure: kind });
  }

  async close(): Promise<void> {
    const closed = [this.forBrowser, this.forProgram].map((server) => new Promise((done) => server.close(done)));
    for (const socket of this.sockets) socket.destroy();
    await Promise.all(closed);
  }

  private get livePage(): WebSocket | undefined {
    return this.page && !this.page.stale && this.page.program === this.program ? this.page.socket : undefined;
  }

  private async until<T>(find: () => T | false | undefined): Promise<T> {
    for (;;) {
      const found = find();
      if (found) return found;
      await once(this.changes, "change");
    }
  }

  private readyProgram(): Promise<Program> {
    return this.until(() => this.program?.uri !== undefined && this.program);
  }

  private fault(text: string): void {
    this.faults.push(text);
    this.options.onFault?.(text);
  }

  private tellPage(message: object): void {
    this.livePage?.send(JSON.stringify(message));
  }

  private acceptProgram(socket: Socket): void {
    const program = new Program(socket, (text) => this.gate.isToken(text));
    program.on("hello", () => {
      this.program = program;
    });
    program.on("fault", (text) => this.fault(text));
    program.on("post", (json) => this.tellPage({ kind: "post", json }));
    program.on("view", () => this.tellPage({ kind: "view", view: program.view }));
    program.on("navigate", () => {
      if (this.page) {
        this.page.socket.send(JSON.stringify({ kind: "reload" }));
        this.page.stale = true;
      }
      this.changes.emit("change");
    });
    program.on("gone", () => {
      if (this.program === program) this.program = undefined;
      this.changes.emit("change");
    });
  }

  private acceptBrowsers(): void {
    const context = { gate: this.gate, program: () => this.readyProgram(), fault: (text: string) => this.fault(text) };
    this.forBrowser.on("request", (request, response) => {
      serve(context, request, response).catch((error) => {
        if (!request.socket.destroyed) this.fault(`Serving a request failed: ${error}`);
        response.destroy();
      });
    });
    const upgrades = new WebSocketServer({ noServer: true });
    this.forBrowser.on("upgrade", async (request, socket, head) => {
      socket.on("error", () => socket.destroy());
      if (this.gate.access(request) !== "all") {
        socket.end("HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        return;
      }
      const program = await this.readyProgram();
      upgrades.handleUpgrade(request, socket, head, (page) => this.attach(page, program));
    });
  }

  private attach(socket: WebSocket, program: Program): void {
    this.page?.socket.close();
    this.page = { socket, program, stale: false };
    socket.on("error", () => socket.terminate());
    socket.on("message", (text) => {
      this.hear(JSON.parse(text.toString()), program).catch((error) => this.fault(`Relaying failed: ${error}`));
    });
    socket.on("close", () => {
      if (this.page?.socket === socket) this.page = undefined;
    });
    void program.ask("content-loading");
    this.tellPage({ kind: "view", view: program.view });
    this.changes.emit("change");
  }

  private async hear(message: PageMessage, program: Program): Promise<void> {
    switch (message.kind) {
      case "message":
        await program.ask("message", { source: program.uri, paths: message.paths }, Buffer.from(message.json));
        break;
      case "pointer":
      case "pointer-left":
        await program.ask(message.kind, message);
        break;
      case "navigation-starting":
      case "new-window":
        if ((await program.ask(message.kind, message)).allowed) this.fault(`The page may leave for ${message.uri}`);
        break;
      case "loaded":
        await program.ask("navigation-completed", { success: true, errorStatus: 0 });
        break;
      case "storage":
        saveStorage(program.dataFolder, message.items);
        break;
      case "dropped":
        this.changes.emit("dropped");
        break;
    }
  }
}
