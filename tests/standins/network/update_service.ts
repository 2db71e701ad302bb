import { createHash, sign } from "node:crypto";
import { readFileSync } from "node:fs";
import { built } from "../../e2e/harness/project.ts";
import type { WebReply, WebRequest } from "./internet.ts";

/** The build of the program that trusts this service's key. */
export const trustingProgram = "quillet-test-key.exe";

/** The update service. A test may tamper with `letter` and `installer` once a version is published. */
export class UpdateService {
  letter: { signed: string; signature: string } | undefined;
  installer: Buffer = Buffer.alloc(0);
  #file = "";

  /** Signs an offer of the recording program as that version's installer, and gives the offer. */
  publish(version: string, notes: Record<string, string> = { en: "Faster." }, changes: { sha256?: string } = {}) {
    this.installer = readFileSync(built("recorder.exe"));
    this.#file = `Quillet_${version}_x64-setup.exe`;
    const sha256 = createHash("sha256").update(this.installer).digest("hex");
    const offer = { version, file: this.#file, size: this.installer.length, sha256, notes, ...changes };
    const signed = JSON.stringify(offer);
    const signature = sign(null, Buffer.from(signed), readFileSync(built("update-key.pem")));
    this.letter = { signed, signature: signature.toString("hex") };
    return offer;
  }

  readonly answer = ({ path }: WebRequest): WebReply | undefined => {
    if (!this.letter) return undefined;
    if (path === "/download/latest.json") return { body: this.letter };
    return path === `/download/${this.#file}` ? { body: this.installer } : undefined;
  };
}
