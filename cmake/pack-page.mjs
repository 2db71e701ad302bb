// Usage: node pack-page.mjs FOLDER PACK
//
// Packs the built page in the form that app/host/assets.hpp reads. The same files always give the same bytes, and an
// unchanged pack is not rewritten, so that nothing is linked again for it.
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { constants, deflateSync } from "node:zlib";

const [folder, output] = process.argv.slice(2);

function entry(name) {
  const bytes = readFileSync(join(folder, name));
  const stored = deflateSync(bytes, { level: constants.Z_BEST_COMPRESSION });
  return [Buffer.from(`${bytes.length} ${stored.length} /${name}\n`), stored];
}

const names = readdirSync(folder, { recursive: true }).filter((name) => statSync(join(folder, name)).isFile());
const pack = Buffer.concat(names.sort().flatMap(entry));
if (!existsSync(output) || !pack.equals(readFileSync(output))) writeFileSync(output, pack);
