// Who may use the relay. Whoever gets through can approve an agent's commands.

import { randomBytes, timingSafeEqual } from "node:crypto";
import type { IncomingMessage } from "node:http";

const newSecret = () => randomBytes(16).toString("hex");

function same(text: string | null | undefined, secret: string): boolean {
  const bytes = Buffer.from(text ?? "");
  return bytes.length === secret.length && timingSafeEqual(bytes, Buffer.from(secret));
}

export class Gate {
  readonly origin: string;
  readonly token = newSecret();
  // A font's request does not carry the document's address, so it needs a cookie. A browser shows that to every port
  // of the host, so it is a secret of its own that only reads.
  private readonly cookie: string;

  constructor(port: number) {
    this.origin = `http://127.0.0.1:${port}`;
    this.cookie = `island-${port}=${newSecret()}`;
  }

  get setCookie(): string {
    return `${this.cookie}; Path=/; HttpOnly; SameSite=Strict`;
  }

  isToken(text: string | null | undefined): boolean {
    return same(text, this.token);
  }

  /** What the request has shown the right to do. */
  access(request: IncomingMessage): "all" | "read" | "none" {
    const { host, origin, referer, cookie } = request.headers;
    if (`http://${host}` !== this.origin || (origin !== undefined && origin !== this.origin)) return "none";
    if (!this.isOwn(request.url)) return "none";
    if (this.holdsToken(request.url) || this.holdsToken(referer)) return "all";
    return cookie?.split("; ").some((each) => same(each, this.cookie)) ? "read" : "none";
  }

  private isOwn(address: string | undefined): address is string {
    return !!address && URL.canParse(address, this.origin) && new URL(address, this.origin).origin === this.origin;
  }

  private holdsToken(address: string | undefined): boolean {
    return this.isOwn(address) && this.isToken(new URL(address, this.origin).searchParams.get("token"));
  }
}
