import { execFileSync } from "node:child_process";
import { X509Certificate } from "node:crypto";
import { once } from "node:events";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import type { IncomingHttpHeaders } from "node:http";
import { createServer, type Server } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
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

/** The settings of `openssl ca`, which alone can date a certificate in the past. */
const expiredAuthority = `[ca]
default_ca = own
[own]
database = index.txt
new_certs_dir = .
serial = serial.txt
default_md = sha256
policy = any
copy_extensions = copy
[any]
commonName = supplied
`;

/** A private key and its self-signed certificate, in one text. An expired one was good for January 2020 alone. */
function makeIdentity(hosts: string[], expired: boolean): string {
  const names = `subjectAltName=${hosts.map((host) => `DNS:${host}`).join(",")}`;
  const openssl = (options: string[], cwd?: string) =>
    execFileSync("openssl", options, { encoding: "utf8", stdio: "pipe", cwd });
  const request = ["-newkey", "rsa:2048", "-noenc", "-keyout", "-", "-subj", "/CN=Test", "-addext", names];
  if (!expired) return openssl(["req", "-x509", ...request]);

  const folder = mkdtempSync(join(tmpdir(), "certificate-"));
  try {
    writeFileSync(join(folder, "ca.cnf"), expiredAuthority);
    writeFileSync(join(folder, "index.txt"), "");
    writeFileSync(join(folder, "serial.txt"), "01\n");
    openssl(["req", "-new", ...request.with(4, "key.pem"), "-out", "request.pem"], folder);
    const dates = ["-startdate", "20200101000000Z", "-enddate", "20200201000000Z"];
    const signing = ["ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", "key.pem", "-in", "request.pem"];
    openssl([...signing, ...dates, "-notext", "-out", "certificate.pem"], folder);
    return readFileSync(join(folder, "key.pem"), "utf8") + readFileSync(join(folder, "certificate.pem"), "utf8");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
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
  constructor(hosts = [serviceHost], { expired = false } = {}) {
    const identity = makeIdentity(hosts, expired);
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
