// make-update-key.mjs FILE: makes an Ed25519 private key there unless there is one, and prints its public key in hex.
import { createPublicKey, generateKeyPairSync } from "node:crypto";
import { existsSync, readFileSync, writeFileSync } from "node:fs";

const file = process.argv[2];
if (!existsSync(file)) {
  writeFileSync(file, generateKeyPairSync("ed25519").privateKey.export({ type: "pkcs8", format: "pem" }));
}
const { x } = createPublicKey(readFileSync(file)).export({ format: "jwk" });
process.stdout.write(Buffer.from(x, "base64url").toString("hex"));
