// What the page costs: the size of its script, and its work while the island rests.

import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import type { Page } from "playwright-core";
import { closeBrowser, newPage } from "../tests/e2e/harness/browser.ts";
import { buildFolder } from "../tests/e2e/harness/project.ts";
import { Quillet } from "../tests/e2e/harness/quillet.ts";
import { report } from "./lib/report.ts";

const MAX_SCRIPT_KB = 250;
const MAX_CORE_PERCENT = 0.5;
const REST_SECONDS = 60;

const COUNT_TIMERS = `
  globalThis.timersFired = 0;
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const start = globalThis[name];
    globalThis[name] = (action, ...rest) => start((...args) => (timersFired++, action(...args)), ...rest);
  }`;

function scriptKb(): number {
  const assets = join(buildFolder, "page/assets");
  const scripts = readdirSync(assets).filter((name) => name.endsWith(".js"));
  return scripts.reduce((bytes, name) => bytes + statSync(join(assets, name)).size, 0) / 1000;
}

/** Leaves the page alone for a while: the share of a core that its process took, and how many of its timers fired. */
async function watch(page: Page): Promise<{ corePercent: number; timers: number }> {
  const session = await page.context().newCDPSession(page);
  await session.send("Performance.enable");
  const processSeconds = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    return metrics.find(({ name }) => name === "ProcessTime")?.value ?? Number.NaN;
  };
  await page.evaluate("globalThis.timersFired = 0");
  const before = await processSeconds();
  await sleep(REST_SECONDS * 1000);
  const corePercent = (((await processSeconds()) - before) / REST_SECONDS) * 100;
  return { corePercent, timers: await page.evaluate<number>("timersFired") };
}

const size = scriptKb();
report({
  what: "the page's script",
  figure: `${size.toFixed(0)} kB`,
  goal: `under ${MAX_SCRIPT_KB} kB`,
  met: size < MAX_SCRIPT_KB,
});

const app = await Quillet.prepare({ beforeLoad: (page) => page.addInitScript(COUNT_TIMERS) });
try {
  await app.start();
  await app.page.locator(".brell.is-panel").waitFor();
  await app.launchAgain("--shortcut", "togglePanel");
  await app.calls.next<{ collapsed: boolean }>("set_collapsed", ({ collapsed }) => collapsed);
  const blankPage = await newPage();
  // A beat that the open panel had asked for may still come.
  await sleep(2000);

  const [island, blank] = await Promise.all([watch(app.page), watch(blankPage)]);
  report({
    what: "the page's processor use at rest",
    figure: `${island.corePercent.toFixed(2)} % of a core`,
    baseline: `${blank.corePercent.toFixed(2)} % (a blank page)`,
    goal: `under ${MAX_CORE_PERCENT} %`,
    met: island.corePercent < MAX_CORE_PERCENT,
  });
  report({
    what: "the page's wake-ups in a minute at rest",
    figure: String(island.timers),
    goal: "1",
    met: island.timers <= 1,
  });
} finally {
  await app.close();
  await closeBrowser();
}
