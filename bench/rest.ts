// What quillet.exe costs while the island rests, beside a Windows program that does nothing at all.

import { setTimeout as sleep } from "node:timers/promises";
import { closeBrowser } from "../tests/e2e/harness/browser.ts";
import { withoutViews } from "../tests/e2e/harness/desk.ts";
import type { Program } from "../tests/e2e/harness/program.ts";
import { Quillet } from "../tests/e2e/harness/quillet.ts";
import { report } from "./lib/report.ts";
import { busyMs } from "./lib/usage.ts";

const SETTLE_MS = 3_000;
const SPAN_MS = 20_000;
const GOAL_PERCENT = 0.5;

async function percentOfCore(program: Program): Promise<number> {
  await sleep(SETTLE_MS);
  const before = busyMs(program);
  await sleep(SPAN_MS);
  return ((busyMs(program) - before) / SPAN_MS) * 100;
}

const app = await Quillet.prepare({ beforeLoad: withoutViews });
try {
  await app.start();
  await app.call("set_collapsed", { collapsed: true, x: 300, y: 0, width: 160, height: 30 });
  const idler = app.home.recorder("C:/idler.exe", [{ do: "stay" }]).start();
  const [resting, idle] = await Promise.all([percentOfCore(app.program), percentOfCore(idler)]);
  report({
    what: "the program at rest, share of a core",
    figure: `${resting.toFixed(3)} %`,
    baseline: `${idle.toFixed(3)} %`,
    goal: `under ${GOAL_PERCENT} %`,
    met: resting < GOAL_PERCENT,
  });
} finally {
  await app.close();
  await closeBrowser();
}
