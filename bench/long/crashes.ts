// Kills the program in the middle of saving each of its stores and the agents' files. After a restart, each must hold
// what it held before or what was being saved.
//
// CRASH_ROUNDS is the number of kills for each file.

import { watch } from "node:fs";
import { basename, dirname } from "node:path";
import { closeBrowser } from "../../tests/e2e/harness/browser.ts";
import { withoutViews } from "../../tests/e2e/harness/desk.ts";
import { Quillet } from "../../tests/e2e/harness/quillet.ts";
import { within } from "../../tests/e2e/harness/wait.ts";
import { PhoneWorld } from "../../tests/standins/phone/world.ts";
import { report } from "../lib/report.ts";
import { FIRST_FILES, fillStores, STORES, type Store } from "../lib/stores.ts";

const ROUNDS = Number(process.env.CRASH_ROUNDS ?? 12);
/** About twice what a save takes, from making the temporary file to renaming it. */
const LATEST_KILL_MS = 10;

const world = new PhoneWorld();
const app = await Quillet.prepare({
  ...FIRST_FILES,
  beforeStart: (home) => world.internet.connect(home),
  beforeLoad: withoutViews,
});

/** Resolves when the program has been killed, a random moment after it first touched the file or its temporary twin. */
function killWhileSaving(file: string): Promise<void> {
  const path = app.home.hostPath(file);
  const isSaved = (name: string) => name.replace(/\.(tmp|quillet-\d+)$/, "") === basename(path);
  return new Promise((resolve) => {
    const watcher = watch(dirname(path), (_, name) => {
      if (!isSaved(name ?? "")) return;
      watcher.close();
      // Timers are too coarse for this. Most kills come early, since a save may be over in a millisecond.
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, Math.random() ** 3 * LATEST_KILL_MS);
      resolve(app.program.kill());
    });
  });
}

const describe = (held: string[]) => held.toSorted().join(", ");

async function crash(store: Store): Promise<"old" | "new"> {
  const before = await store.read(app);
  const { after, save } = await store.plan(app, before);
  const killed = killWhileSaving(store.file);
  // The call may die with the program.
  const saving = save().catch(() => {});
  await within(`a save of ${store.name}`, Promise.all([killed, saving]));
  await app.restart();

  const held = describe(await store.read(app));
  if (held === describe(before)) return "old";
  if (held === describe(after)) return "new";
  throw new Error(`It holds [${held}] on the way from [${describe(before)}] to [${describe(after)}]`);
}

try {
  await app.start();
  await fillStores(app, world);
  for (const store of STORES) {
    const found = { old: 0, new: 0, broken: 0 };
    try {
      for (let round = 0; round < ROUNDS; ++round) ++found[await crash(store)];
    } catch (error) {
      ++found.broken;
      console.error(`${store.name}: ${error}\n${app.describe()}`);
      await app.restart();
    }
    report({
      what: `${store.name}, killed while being saved`,
      figure: `${found.old} old, ${found.new} new, ${found.broken} broken`,
      goal: "none broken",
      met: found.broken === 0,
    });
  }
} finally {
  await app.close();
  world.close();
  await closeBrowser();
}
