import { once } from "node:events";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { type WebSocket, WebSocketServer } from "ws";
import { until } from "../../e2e/harness/wait.ts";
import { type Internet, serviceHost } from "../network/internet.ts";

export const relayHost = "relay.quillet.invalid";

/** A text message, or a binary one. */
export type Message = string | Buffer;

/** One line at the relay. It is honest until a test makes it otherwise, and it holds no key. */
export class RelayLine {
  /** All that either end has sent, as the relay saw it. */
  readonly fromComputer: Message[] = [];
  readonly fromApp: Message[] = [];
  /** While set, the app's messages are recorded but not passed on. */
  withholding = false;
  answersPings = true;
  /** How often the computer has connected. */
  connections = 0;

  #computer: WebSocket | undefined;
  #app: ((message: Message) => void) | undefined;

  get computerIsOn(): boolean {
    return this.#computer !== undefined;
  }

  /** Waits until the computer is on the line, for the `nth` time or later. */
  async computerOn(nth = 1): Promise<void> {
    await until("the computer at the relay", () => this.computerIsOn && this.connections >= nth);
  }

  /** Sends the computer whatever the relay likes. */
  inject(...messages: Message[]): void {
    for (const message of messages) this.#computer?.send(message);
  }

  /** Closes the computer's connection with a status, or without one just drops it. */
  cut(status?: number): void {
    if (status === undefined) this.#computer?.terminate();
    else this.#computer?.close(status);
  }

  acceptComputer(socket: WebSocket): void {
    this.cut(4001);
    this.#computer = socket;
    this.connections++;
    socket.on("error", () => {});
    socket.on("message", (data: Buffer, binary) => {
      const message = binary ? data : data.toString();
      this.fromComputer.push(message);
      if (message !== "ping") this.#app?.(message);
      else if (this.answersPings) socket.send("pong");
    });
    socket.on("close", () => {
      if (this.#computer !== socket) return;
      this.#computer = undefined;
      this.#app?.(JSON.stringify({ peer: false }));
    });
    this.#introduce();
  }

  /** The app's end needs no socket: it hands in a function that hears, and speaks through `sendFromApp`. */
  acceptApp(hear: (message: Message) => void): void {
    this.#app = hear;
    this.#introduce();
  }

  sendFromApp(message: Message): void {
    this.fromApp.push(message);
    if (!this.withholding) this.inject(message);
  }

  dropApp(): void {
    this.#app = undefined;
    this.inject(JSON.stringify({ peer: false }));
  }

  #introduce(): void {
    if (!this.#computer || !this.#app) return;
    this.inject(JSON.stringify({ peer: true }));
    this.#app(JSON.stringify({ peer: true }));
  }
}

/** The relay, and the web service's word on where it is. */
export class RelayService {
  readonly #lines = new Map<string, RelayLine>();
  readonly #sockets = new WebSocketServer({ noServer: true });
  readonly #plain = createServer();

  constructor(internet: Internet) {
    internet.serve(({ host, path }) =>
      host === serviceHost && path === "/line.json" ? { body: { relay: relayHost } } : undefined,
    );
    this.#acceptAt(internet.server, relayHost);
  }

  /** Also listens without TLS, and gives the address for QUILLET_RELAY. */
  async listenPlainly(loopback: string): Promise<string> {
    await once(this.#plain.listen(0, loopback), "listening");
    const address = `${loopback}:${(this.#plain.address() as AddressInfo).port}`;
    this.#acceptAt(this.#plain, address);
    return address;
  }

  line(id: string): RelayLine {
    const line = this.#lines.get(id) ?? new RelayLine();
    this.#lines.set(id, line);
    return line;
  }

  close(): void {
    for (const socket of this.#sockets.clients) socket.terminate();
    this.#plain.close();
  }

  #acceptAt(server: Server, host: string): void {
    server.on("upgrade", (request, socket, head) => {
      const id = /^\/v1\/([0-9a-f]{32})\?as=pc$/.exec(request.url ?? "")?.[1];
      if (!id || request.headers.host !== host) socket.end("HTTP/1.1 404 Not Found\r\n\r\n");
      else this.#sockets.handleUpgrade(request, socket, head, (computer) => this.line(id).acceptComputer(computer));
    });
  }
}
