import assert from "node:assert/strict";
import { createHash, randomBytes } from "node:crypto";
import { serviceHost, type WebService } from "../network/internet.ts";
import { open } from "./sealing.ts";

const keptSeconds = 7 * 86_400;

/** The web service's store of sealed pictures, and what its share page does in a browser. */
export class PictureStore {
  /** By id. */
  readonly pictures = new Map<string, { blob: Buffer; passHash: string }>();

  readonly answer: WebService = ({ method, host, path, headers, body }) => {
    const { pathname, searchParams } = new URL(path, `https://${host}`);
    if (host !== serviceHost || pathname !== "/api/pic.php") return undefined;
    const pass = String(headers["x-pass"]);
    if (method === "DELETE") return { status: this.#delete(searchParams.get("id") ?? "", pass) };
    if (method !== "PUT" || headers["content-type"] !== "application/octet-stream") return { status: 400 };
    const id = randomBytes(8).toString("hex");
    this.pictures.set(id, { blob: body, passHash: pass });
    return { body: { id, ends: Math.floor(Date.now() / 1000) + keptSeconds } };
  };

  /** Opens a link with nothing but its fragment. Throws when the picture is gone or does not open. */
  view(link: string): { type: string; bytes: Buffer } {
    const [page, fragment = ""] = link.split("#");
    assert.equal(page, `https://${serviceHost}/s/`);
    const blob = this.pictures.get(fragment.slice(0, 16))?.blob;
    assert(blob, "no such picture");
    const key = Buffer.from(fragment.slice(16), "base64url");
    const plain = open(key, blob.subarray(0, 12), blob.subarray(12), "quillet-picture-1");
    const metaEnd = 2 + plain.readUInt16BE(0);
    return { type: JSON.parse(plain.subarray(2, metaEnd).toString()).type, bytes: plain.subarray(metaEnd) };
  }

  #delete(id: string, pass: string): number {
    const picture = this.pictures.get(id);
    if (!picture) return 404;
    if (createHash("sha256").update(pass).digest("hex") !== picture.passHash) return 403;
    this.pictures.delete(id);
    return 200;
  }
}
