// The phone's end of the file line of docs/phone-protocol.md: real WebRTC, in a browser page of its own.

import type { Page } from "playwright-core";
import { until } from "../../e2e/harness/wait.ts";

const chunkBytes = 60_000;

/** `heard` collects the frames, and the chunks as `{bytes: BASE64}`. */
const offering = `(async () => {
  window.peer = new RTCPeerConnection();
  window.channel = Object.assign(peer.createDataChannel("files"), { binaryType: "arraybuffer" });
  window.heard = [];
  channel.onmessage = ({ data }) =>
    heard.push(typeof data === "string" ? JSON.parse(data) : { bytes: btoa(String.fromCharCode(...new Uint8Array(data))) });
  const gathered = new Promise((resolve) => (peer.onicecandidate = ({ candidate }) => candidate || resolve()));
  await peer.setLocalDescription();
  await gathered;
  return peer.localDescription.sdp;
})()`;

interface Heard {
  k?: string;
  bytes?: string;
  [key: string]: unknown;
}

const loopbackOnly = (sdp: string) => sdp.replace(/^a=candidate:(?!.* 127\.0\.0\.1 ).*\r\n/gm, "");

/** A browser offers its loopback address only to a page that may use the microphone. Both ends need this. */
export const allowLoopback = (page: Page) => page.context().grantPermissions(["microphone"]);

export class PhoneFileLine {
  readonly #page: Page;

  private constructor(page: Page) {
    this.#page = page;
  }

  /** Makes an offer, has `carry` bring back the computer's answer, and waits for the channel to open. */
  static async open(page: Page, carry: (offer: string) => Promise<string>): Promise<PhoneFileLine> {
    await allowLoopback(page);
    await page.route("**/*", (route) => route.fulfill({ contentType: "text/html", body: "" }));
    await page.goto("http://phone.localhost/");
    const sdp = loopbackOnly(await carry(loopbackOnly(await page.evaluate<string>(offering))));
    await page.evaluate(`peer.setRemoteDescription(${JSON.stringify({ type: "answer", sdp })})`);
    const line = new PhoneFileLine(page);
    await line.becomes("open");
    return line;
  }

  async becomes(state: "open" | "closed"): Promise<void> {
    await until(`the file line to be ${state}`, () => this.#page.evaluate(`channel.readyState === "${state}"`));
  }

  async sendFrame(frame: object): Promise<void> {
    await this.#page.evaluate(`channel.send(${JSON.stringify(JSON.stringify(frame))})`);
  }

  async sendFile(name: string, bytes: Buffer): Promise<void> {
    await this.sendFrame({ k: "file", name, size: bytes.length, type: "" });
    await this.#page.evaluate(`{
      const bytes = Uint8Array.from(atob("${bytes.toString("base64")}"), (char) => char.charCodeAt(0));
      for (let at = 0; at < bytes.length; at += ${chunkBytes}) channel.send(bytes.slice(at, at + ${chunkBytes}));
    }`);
    await this.sendFrame({ k: "end" });
  }

  async nextText(): Promise<unknown> {
    return (await this.#takeThrough("text")).at(-1)?.text;
  }

  async nextFile(): Promise<{ header: Heard | undefined; bytes: Buffer }> {
    const [header, ...rest] = await this.#takeThrough("end");
    return { header, bytes: Buffer.concat(rest.map(({ bytes = "" }) => Buffer.from(bytes, "base64"))) };
  }

  #takeThrough(kind: string): Promise<Heard[]> {
    return until(`"${kind}" on the file line`, async () => {
      const taken = await this.#page.evaluate<Heard[]>(
        `heard.splice(0, heard.findIndex(({ k }) => k === "${kind}") + 1)`,
      );
      return taken.length > 0 ? taken : undefined;
    });
  }
}
