// What a live line costs while it waits, and that it outlasts every time-out: one whose relay answers the pings, and
// one whose relay has fallen silent.

import { setTimeout as sleep } from "node:timers/promises";
import { closeBrowser } from "../../tests/e2e/harness/browser.ts";
import { withoutViews } from "../../tests/e2e/harness/desk.ts";
import { Quillet } from "../../tests/e2e/harness/quillet.ts";
import { PhoneWorld } from "../../tests/standins/phone/world.ts";
import type { PairingCode } from "../../ui/src/bridge/phone.ts";
import { report } from "../lib/report.ts";
import { percentOfCore, threadsOf } from "../lib/usage.ts";

const SPAN_MS = 30_000;
/** From the last message: beyond the 75 s after which silence ends a line. */
const SILENCE_MS = 85_000;
const GOAL_PERCENT = 0.05;

const world = new PhoneWorld();
const app = await Quillet.prepare({ beforeStart: (home) => world.internet.connect(home), beforeLoad: withoutViews });

async function openLine() {
  const phone = world.newPhone({ app: true });
  await phone.pair((await app.call<PairingCode>("phone_pair", { lang: "en" })).code);
  return world.openApp(phone);
}

try {
  await app.start();
  await app.call("set_collapsed", { collapsed: true, x: 300, y: 0, width: 160, height: 30 });
  const olderThreads = threadsOf(app.program);
  const answered = await openLine();
  const unanswered = await openLine();
  unanswered.line.answersPings = false;

  const [waiting, whole] = await Promise.all([
    percentOfCore(app.program, SPAN_MS, olderThreads),
    percentOfCore(app.program, SPAN_MS),
    sleep(SILENCE_MS),
  ]);
  report({
    what: "the threads begun with two waiting lines, share of a core",
    figure: `${waiting.toFixed(3)} %`,
    baseline: `${whole.toFixed(3)} % (all threads)`,
    goal: `under ${GOAL_PERCENT} %`,
    met: waiting < GOAL_PERCENT,
  });

  await answered.ask({ do: "nonsense" });
  for (const [relay, { line }, wanted] of [
    ["answers pings", answered, 1],
    ["is silent", unanswered, 2],
  ] as const) {
    report({
      what: `connections in ${SILENCE_MS / 1000} s when the relay ${relay}`,
      figure: String(line.connections),
      goal: String(wanted),
      met: line.connections === wanted,
    });
  }
} finally {
  await app.close();
  world.close();
  await closeBrowser();
}
