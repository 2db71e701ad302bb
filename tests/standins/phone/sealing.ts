// The phone's side of the keys and sealed items of docs/phone-protocol.md.

import { createCipheriv, createDecipheriv, hkdfSync, randomBytes } from "node:crypto";

type Bytes = Buffer | string;

export const hkdf = (salt: Bytes, material: Bytes, info: Bytes, length: number): Buffer =>
  Buffer.from(hkdfSync("sha256", material, salt, info, length));

const cipherFor = (key: Buffer) => (key.length === 16 ? "aes-128-gcm" : "aes-256-gcm");

/** The ciphertext, then the tag. */
export function seal(key: Buffer, nonce: Buffer, plaintext: Bytes, associated = ""): Buffer {
  const cipher = createCipheriv(cipherFor(key), key, nonce).setAAD(Buffer.from(associated));
  return Buffer.concat([cipher.update(plaintext), cipher.final(), cipher.getAuthTag()]);
}

/** Throws unless it is authentic. */
export function open(key: Buffer, nonce: Buffer, sealed: Buffer, associated = ""): Buffer {
  const cipher = createDecipheriv(cipherFor(key), key, nonce).setAAD(Buffer.from(associated));
  cipher.setAuthTag(sealed.subarray(-16));
  return Buffer.concat([cipher.update(sealed.subarray(0, -16)), cipher.final()]);
}

/** One mailbox channel, from a phone's secret or a pairing code. */
export class Channel {
  readonly name: string;
  readonly #toPhone: Buffer;
  readonly #toPc: Buffer;

  constructor(material: Bytes) {
    const derive = (info: string, length: number) => hkdf("quillet-phone-1", material, info, length);
    this.name = derive("channel", 16).toString("hex");
    this.#toPhone = derive("to-phone", 32);
    this.#toPc = derive("to-pc", 32);
  }

  sealItem(slot: string, value: unknown): string {
    const nonce = randomBytes(12);
    return Buffer.concat([nonce, seal(this.#toPc, nonce, JSON.stringify(value), slot)]).toString("base64url");
  }

  openItem<T>(slot: string, item: string): T {
    const bytes = Buffer.from(item, "base64url");
    return JSON.parse(open(this.#toPhone, bytes.subarray(0, 12), bytes.subarray(12), slot).toString());
  }
}
