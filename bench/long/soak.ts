// Floods the program and its page with hook events while every watcher is switched on and off, and compares what they
// hold at the end with what they held once warmed up.
//
// SOAK_EVENTS is the number of events.

import { laptop } from "../../tests/e2e/device_scenes.ts";
import { closeBrowser } from "../../tests/e2e/harness/browser.ts";
import type { Program } from "../../tests/e2e/harness/program.ts";
import { built } from "../../tests/e2e/harness/project.ts";
import { Quillet } from "../../tests/e2e/harness/quillet.ts";
import { Stage } from "../../tests/e2e/harness/stage.ts";
import { until } from "../../tests/e2e/harness/wait.ts";
import { median, report } from "../lib/report.ts";
import { privateMb, threadsOf } from "../lib/usage.ts";

const EVENTS = Number(process.env.SOAK_EVENTS ?? 100_000);
const EVENTS_BETWEEN_SWITCHES = 500;

/** How much each may grow. Idle threads of the pools come and go, and so do their handles. */
const ALLOWED_GROWTH = { threads: 4, handles: 16, "memory in MB": 4, "the page's memory in MB": 2 };
type Sample = Record<keyof typeof ALLOWED_GROWTH, number>;

const player = { SourceAppUserModelId: "Jukebox.exe", TryGetMediaProperties: { Title: "Harbour Lights" } };
const scene = {
  ...laptop(),
  GlobalSystemMediaTransportControlsSessionManager: { Request: { GetCurrentSession: player } },
  UserNotificationListener: { Current: { GetAccessStatus: 1, GetNotifications: [] } },
};

/** In the page: counts the hook events instead of telling the harness of each, which would take most of the time. */
const COUNT_HOOKS = `{
  const report = reportMessage;
  window.hooksHeard = 0;
  window.reportMessage = (json) => (json.startsWith('{"event":"hook"') ? ++hooksHeard : report(json));
}`;

const app = await Quillet.prepare({
  files: { "Documents/plan.md": "# Plan" },
  beforeLoad: (page) => page.addInitScript(COUNT_HOOKS),
});
const devTools = await app.page.context().newCDPSession(app.page);

async function switchWatchers(on: boolean): Promise<void> {
  const { settings } = await app.call<{ settings: object }>("boot");
  const services = { clipboard: on, notices: on, search: on ? "on" : "off", hideFullscreen: on };
  await app.call("save_settings", { settings: { ...settings, ...services } });
  for (const command of ["media_watch", "devices_watch", "hold_answer_keys"]) await app.call(command, { on });
  await app.call("set_collapsed", { collapsed: !on, x: 300, y: 0, width: 160, height: 30 });
}

/** Waits until the page has heard them all, and gives the number of the program's handles. */
async function playEvents(agents: Program, count: number): Promise<number> {
  agents.stdout = "";
  agents.write(`${count}\n`);
  await agents.waitForOutput("\n");
  await until("every event on the page", () => app.page.evaluate<boolean>(`hooksHeard === ${count}`));
  await app.page.evaluate("hooksHeard = 0");
  return Number(agents.stdout);
}

async function sample(agents: Program): Promise<Sample> {
  await devTools.send("HeapProfiler.collectGarbage");
  return {
    threads: threadsOf(app.program).length,
    handles: await playEvents(agents, 0),
    "memory in MB": privateMb(app.program),
    "the page's memory in MB": (await devTools.send("Runtime.getHeapUsage")).usedSize / 2 ** 20,
  };
}

function reportGrowth(samples: Sample[]): void {
  const quarter = Math.ceil(samples.length / 4);
  for (const [what, allowed] of Object.entries(ALLOWED_GROWTH)) {
    const values = samples.map((taken) => Math.round(taken[what as keyof Sample] * 10) / 10);
    const [warm, last] = [median(values.slice(quarter, 2 * quarter)), median(values.slice(-quarter))];
    console.error(`${what}: ${values.join(" ")}`);
    report({
      what: `${what}, last quarter of ${EVENTS} events`,
      figure: `${last}`,
      baseline: `${warm} (second quarter)`,
      goal: `at most ${allowed} more`,
      met: last - warm <= allowed,
    });
  }
}

try {
  await new Stage(app.home).open(scene);
  await app.start();
  await app.calls.next("boot");
  const agents = app.home.start(built("relay_flood.exe"));
  const samples: Sample[] = [];
  for (let played = 0; played < EVENTS; played += 2 * EVENTS_BETWEEN_SWITCHES) {
    for (const on of [true, false]) {
      await switchWatchers(on);
      await playEvents(agents, EVENTS_BETWEEN_SWITCHES);
    }
    samples.push(await sample(agents));
  }
  reportGrowth(samples);
  const faults = app.takeFaults();
  if (faults.length > 0) throw new Error(faults.join("\n"));
} finally {
  await app.close();
  await closeBrowser();
}
