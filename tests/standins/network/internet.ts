import { execFileSync } from "node:child_process";
import { X509Certificate } from "node:crypto";
import { once } from "node:events";
import type { IncomingHttpHeaders } from "node:http";
import { createServer, type Server } from "node:https";
import { buffer } from "node:stream/consumers";
import type { Home } from "../../e2e/harness/home.ts";

/** The default of the build setting. */
export const serviceHost = "quillet.invalid";

/** Where resolver.cpp leads what is meant for port 443. */
const port = 44_300;

export interface WebRequest {
  method: string;
  host: string;
  /** With the query. */
  path: string;
  headers: IncomingHttpHeaders;
  body: Buffer;
}

export interface WebReply {
  /** By default 200. */
  status?: number;
  /** Text and bytes are sent as they are, anything else as JSON. */
  body?: string | Uint8Array | object;
  headers?: Record<string, string>;
  /** Promises the whole body, sends this many bytes of it and drops the connection. */
  cutAfter?: number;
}

/** Answers a request, or leaves it to the next service by giving nothing. */
export type WebService = (request: WebRequest) => WebReply | undefined | Promise<WebReply | undefined>;

/** A private key and its self-signed certificate, in one text. */
function makeIdentity(hosts: string[]): string {
  const names = `subjectAltName=${hosts.map((host) => `DNS:${host}`).join(",")}`;
  const options = [
    "req",
    "-x509",
    "-newkey",
    "rsa:2048",
    "-noenc",
    "-keyout",
    "-",
    "-subj",
    "/CN=Test",
    "-addext",
    names,
  ];
  return execFileSync("openssl", options, { encoding: "utf8", stdio: "pipe" });
}

/** A property of a certificate as the registry's stores keep it: its kind, a 1, its length and its bytes. */
function storedProperty(kind: number, bytes: Buffer): Buffer {
  return Buffer.concat([Buffer.from(Uint32Array.of(kind, 1, bytes.length).buffer), bytes]);
}

/** All that a home can reach over HTTPS: one real TLS server on loopback that answers for every host. */
export class Internet {
  /** Every request so far. */
  readonly requests: WebRequest[] = [];
  /** For WebSocket upgrades. */
  readonly server: Server;
  readonly #certificate: X509Certificate;
  readonly #services: WebService[] = [];

  /** The certificate is good for these hosts alone. */
  constructor(hosts = [serviceHost]) {
    const identity = makeIdentity(hosts);
    this.#certificate = new X509Certificate(identity);
    this.server = createServer({ key: identity, cert: identity }, async (incoming, response) => {
      const { method = "", url: path = "", headers } = incoming;
      const body = await buffer(incoming).catch(() => Buffer.alloc(0));
      const reply = await this.#answer({ method, host: headers.host ?? "", path, headers, body });
      const content = reply.body ?? "";
      const bytes = Buffer.from(
        typeof content === "string" || content instanceof Uint8Array ? content : JSON.stringify(content),
      );
      response.writeHead(reply.status ?? 200, { ...reply.headers, "content-length": bytes.length });
      if (reply.cutAfter === undefined) {
        response.end(bytes);
      } else {
        response.write(bytes.subarray(0, reply.cutAfter), () => response.destroy());
      }
    });
  }

  /** The service added last is asked first. What none answers is 404. */
  serve(service: WebService): void {
    this.#services.unshift(service);
  }

  /** Leads the programs that the home starts from now on here. */
  async connect(home: Home, { trusted = true } = {}): Promise<void> {
    await once(this.server.listen(port, home.loopback), "listening");
    home.env.INTERNET_ADDRESS = home.loopback;
    if (!trusted) return;
    const thumbprint = this.#certificate.fingerprint.replaceAll(":", "");
    const blob = [storedProperty(3, Buffer.from(thumbprint, "hex")), storedProperty(32, this.#certificate.raw)];
    const key = `HKLM\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\${thumbprint}`;
    await home.setRegistry(key, "Blob", Buffer.concat(blob));
  }

  close(): void {
    this.server.close();
    this.server.closeAllConnections();
  }

  async #answer(request: WebRequest): Promise<WebReply> {
    this.requests.push(request);
    for (const service of this.#services) {
      const reply = await service(request);
      if (reply) return reply;
    }
    return { status: 404 };
  }
}
