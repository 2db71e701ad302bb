// From a request's write on the pipe to the page's acknowledgement, with the agents panel open and 20 sessions at work.

import { closeBrowser } from "../tests/e2e/harness/browser.ts";
import { built } from "../tests/e2e/harness/project.ts";
import { Quillet } from "../tests/e2e/harness/quillet.ts";
import { formatMs, median, percentile, report } from "./lib/report.ts";

const REQUESTS = 200;
const GOAL_MS = 50;
const LONGEST_RUN_MS = 600_000;

/** Each request's card takes the panel's place. When the request has gone, this opens the panel again. */
const KEEP_PANEL_OPEN = `
  const open = () => chrome.webview.dispatchEvent(new MessageEvent("message", { data: { event: "tray", payload: "open" } }));
  chrome.webview.addEventListener("message", ({ data }) => data.event === "approval-expired" && open());
  open();`;

/**
 * The harness's copy of each message costs more than the message, and only acknowledgements are counted here. The
 * page's word that it listens is kept too: the harness waits for it before the program is handed over.
 */
const TAP_ACKS_ONLY = `
  const report = reportMessage;
  const kept = /"command":"(?:approval_ack|remote_ready)"/;
  globalThis.reportMessage = (json) => kept.test(json) && report(json);`;

const app = await Quillet.prepare({
  beforeLoad: (page) => page.addInitScript(TAP_ACKS_ONLY),
  settings: { agyApprovalsEnabled: true },
  files: {
    ".gemini/config/hooks.json": { quillet: { PreToolUse: [{ hooks: [{ command: "quillet-hook", timeout: 130 }] }] } },
  },
});

async function timesMs(eventsPerSecond: number): Promise<number[]> {
  const load = app.home.start(built("relay_load.exe"), [`${eventsPerSecond}`, `${REQUESTS}`]);
  const { status, stdout, stderr } = await load.finished(LONGEST_RUN_MS);
  if (status !== 0) throw new Error(stderr);
  return stdout.trim().split("\n").map(Number);
}

const describe = (samples: number[]) => `${formatMs(percentile(samples, 99))} (median ${formatMs(median(samples))})`;

try {
  await app.start();
  await app.page.locator(".panel").waitFor();
  await app.page.evaluate(KEEP_PANEL_OPEN);
  const quietMs = await timesMs(1);
  const busyMs = await timesMs(50);
  report({
    what: "pipe write to acknowledgement, p99 at 50 events a second",
    figure: describe(busyMs),
    baseline: `${describe(quietMs)} at 1 a second`,
    goal: `under ${GOAL_MS} ms`,
    met: percentile(busyMs, 99) < GOAL_MS && app.calls.all("approval_ack").length === 2 * REQUESTS,
  });
} finally {
  await app.close();
  await closeBrowser();
}
