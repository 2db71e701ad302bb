// A push service (RFC 8030, RFC 8292) and the browser's end of a subscription (RFC 8291).

import assert from "node:assert/strict";
import { createECDH, createPublicKey, generateKeyPairSync, randomBytes, randomUUID, verify } from "node:crypto";
import { serviceHost, type WebRequest, type WebService } from "../network/internet.ts";
import { hkdf, open } from "./sealing.ts";

export const pushHost = "fcm.googleapis.com";

export interface PushMessage {
  /** In seconds. */
  ttl: number;
  payload: Record<string, unknown>;
}

const decode = (text: string) => Buffer.from(text, "base64url");

export class Subscription {
  readonly path = `/send/${randomUUID()}`;
  /** Every message that was properly signed and encrypted. */
  readonly messages: PushMessage[] = [];
  /** The service has forgotten it. */
  gone = false;

  readonly #receiver = createECDH("prime256v1");
  readonly #publicKey = this.#receiver.generateKeys();
  readonly #auth = randomBytes(16);
  readonly #signer = generateKeyPairSync("ec", { namedCurve: "P-256" }).privateKey;

  /** What the phone hands to the computer. */
  toJSON() {
    const { d = "", x = "", y = "" } = this.#signer.export({ format: "jwk" });
    const p256dh = this.#publicKey.toString("base64url");
    return { endpoint: `https://${pushHost}${this.path}`, p256dh, auth: this.#auth.toString("base64url"), d, x, y };
  }

  /** Throws for a message that a real service or browser would refuse. */
  receive({ method, headers, body }: WebRequest): void {
    assert.deepEqual(
      [method, headers["content-encoding"], headers["content-type"], headers.urgency],
      ["POST", "aes128gcm", "application/octet-stream", "high"],
    );
    this.#checkToken(headers.authorization ?? "");
    this.messages.push({ ttl: Number(headers.ttl), payload: JSON.parse(this.#decrypt(body)) });
  }

  #checkToken(authorization: string): void {
    const [, header = "", claims = "", signature = "", sentKey = ""] =
      /^vapid t=([\w-]+)\.([\w-]+)\.([\w-]+), k=([\w-]+)$/.exec(authorization) ?? [];
    const { x, y } = this.toJSON();
    assert.deepEqual(decode(sentKey), Buffer.concat([Buffer.of(4), decode(x), decode(y)]), "another key");
    const key = { key: createPublicKey(this.#signer), dsaEncoding: "ieee-p1363" } as const;
    assert(verify("sha256", Buffer.from(`${header}.${claims}`), key, decode(signature)), "a bad signature");

    assert.deepEqual(JSON.parse(decode(header).toString()), { typ: "JWT", alg: "ES256" });
    const { exp, ...parties } = JSON.parse(decode(claims).toString());
    assert.deepEqual(parties, { aud: `https://${pushHost}`, sub: `https://${serviceHost}` });
    const hoursLeft = (exp - Date.now() / 1000) / 3600;
    assert(Number.isInteger(exp) && hoursLeft > 0 && hoursLeft <= 24, "a bad expiry");
  }

  #decrypt(body: Buffer): string {
    const salt = body.subarray(0, 16);
    const recordStart = 21 + body.readUInt8(20);
    const senderKey = body.subarray(21, recordStart);
    assert(body.length - recordStart <= body.readUInt32BE(16), "more than one record");

    const info = Buffer.concat([Buffer.from("WebPush: info\0"), this.#publicKey, senderKey]);
    const material = hkdf(this.#auth, this.#receiver.computeSecret(senderKey), info, 32);
    const key = hkdf(salt, material, "Content-Encoding: aes128gcm\0", 16);
    const nonce = hkdf(salt, material, "Content-Encoding: nonce\0", 12);
    const record = open(key, nonce, body.subarray(recordStart));
    assert.equal(record.at(-1), 2, "not a last record");
    return record.subarray(0, -1).toString();
  }
}

export class PushService {
  readonly #subscriptions = new Map<string, Subscription>();

  subscribe(): Subscription {
    const subscription = new Subscription();
    this.#subscriptions.set(subscription.path, subscription);
    return subscription;
  }

  readonly answer: WebService = (request) => {
    if (request.host !== pushHost) return undefined;
    const subscription = this.#subscriptions.get(request.path);
    if (!subscription || subscription.gone) return { status: 410 };
    try {
      subscription.receive(request);
      return { status: 201 };
    } catch (error) {
      return { status: 403, body: String(error) };
    }
  };
}
