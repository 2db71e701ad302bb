// What quillet.exe costs while the island rests, beside a Windows program that does nothing at all.

import { closeBrowser } from "../tests/e2e/harness/browser.ts";
import { withoutViews } from "../tests/e2e/harness/desk.ts";
import { Quillet } from "../tests/e2e/harness/quillet.ts";
import { report } from "./lib/report.ts";
import { percentOfCore } from "./lib/usage.ts";

const SPAN_MS = 20_000;
const GOAL_PERCENT = 0.5;

const app = await Quillet.prepare({ beforeLoad: withoutViews });
try {
  await app.start();
  await app.call("set_collapsed", { collapsed: true, x: 300, y: 0, width: 160, height: 30 });
  const idler = app.home.recorder("C:/idler.exe", [{ do: "stay" }]).start();
  const [resting, idle] = await Promise.all([percentOfCore(app.program, SPAN_MS), percentOfCore(idler, SPAN_MS)]);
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
