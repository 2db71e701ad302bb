import { expect, test } from "vitest";
import type { SpendReport } from "../bridge/index.ts";
import { Clock } from "../clock/index.ts";
import { mount, pass, TEST_START, testStore } from "../store/testing.ts";
import { Limits } from "./index.ts";
import { LimitsPanel } from "./limits-panel.tsx";
import { claudeLimits, codexLimits, fullForecast } from "./plan.ts";

const MINUTE = 60_000;
/** In seconds, as the agents send it. */
const after = (minutes: number) => (TEST_START + minutes * MINUTE) / 1000;

async function setUp(saved?: string) {
  const { store, host } = testStore();
  if (saved) localStorage.setItem("quillet.claude", saved);
  const clock = new Clock(store);
  const limits = new Limits(store, clock);
  await store.start();
  const root = mount(store, () => <LimitsPanel limits={limits} />);
  const statusLine = (used_percentage: number, resets_at: number) => {
    host.emit("hook", { hook_event_name: "StatusLine", rate_limits: { five_hour: { used_percentage, resets_at } } });
    return pass();
  };
  const click = (selector: string) => {
    root.querySelector<HTMLElement>(selector)?.click();
    return pass();
  };
  return { store, host, clock, limits, root, statusLine, click };
}

test.each([
  [150, after(60), 100],
  [250, after(60), undefined],
  [-1, after(60), undefined],
  ["5", after(60), undefined],
  [5, 0, undefined],
  [5, after(401 * 1440), undefined],
])("%j per cent until %j reads as %j", (used_percentage, resets_at, used) => {
  expect(claudeLimits({ seven_day: { used_percentage, resets_at } }, TEST_START)?.week?.used).toBe(used);
});

test("Codex's windows are placed by their length, not their order", () => {
  const primary = { usedPercent: 1, resetsAt: 5, windowDurationMins: 10_080 };
  const secondary = { usedPercent: 2, resetsAt: 6, windowDurationMins: 300 };
  expect(codexLimits({ rateLimits: { primary, secondary } }, TEST_START)).toEqual({
    fiveHour: { used: 2, resetsAt: 6000 },
    week: { used: 1, resetsAt: 5000 },
  });
  expect(codexLimits({ rateLimits: { primary, secondary: null } }, TEST_START)?.week?.used).toBe(1);
});

test.each([
  [20, 12, { fullAt: 48 * MINUTE }],
  [20, 60, { fullAt: null }],
  [2, 12, null],
  [20, 5, null],
  [100, 5, { fullAt: 0 }],
])("%j per cent after %j minutes forecasts %j", (used, elapsed, forecast) => {
  expect(fullForecast({ used, resetsAt: (300 - elapsed) * MINUTE }, 0)).toEqual(forecast);
});

test("status lines feed the forecast and the frame, outlive a reload, and end with their window", async () => {
  const first = await setUp('{"plan":{"fiveHour":7},"samples":[null]}');
  await first.statusLine(10, after(270));
  await pass(30 * MINUTE);
  for (const used of [40, 40, 999]) await first.statusLine(used, after(270));
  expect(first.root.textContent).toContain("Claude is full at 11:30 at this paceThat is 2 h 30 min before it resets");
  expect(first.root.querySelector(".forecast-use")?.getAttribute("d")).toBe(
    "M10.0 76.0L60.2 69.4L110.4 49.6L110.4 49.6",
  );

  const { store, limits, root, statusLine } = await setUp(localStorage.getItem("quillet.claude") ?? "");
  expect([store.fact("fiveHourUse"), limits.samples.length]).toEqual([40, 2]);
  await pass(271 * MINUTE);
  expect(store.fact("fiveHourUse")).toBeNull();
  expect(root.textContent).toContain("Turn on Claude limits");
  await statusLine(1, after(570));
  expect(limits.samples.map(({ used }) => used)).toEqual([1]);
});

test("the reset bell can be set and taken back, follows a corrected reset, and rings", async () => {
  const { store, clock, statusLine, click } = await setUp();
  await statusLine(50, after(60));
  await click("[aria-pressed=false]");
  await click("[aria-pressed=true]");
  expect(clock.time.alarms).toEqual([]);

  await click("[aria-pressed=false]");
  await statusLine(51, after(62));
  await pass(61 * MINUTE);
  expect(store.mode).toBe("rest");
  await pass(MINUTE + 100);
  expect(clock.bells).toMatchObject([{ kind: "limit", text: "Claude" }]);
});

test("the panel asks at most once a minute, says so while it asks, and keeps the last good answer", async () => {
  const { store, host, root } = await setUp();
  const open = async (reply: unknown) => {
    host.replyWith("codex_plan_usage", () => new Promise((resolve) => setTimeout(resolve, 500, reply)));
    store.openPanel("limits");
    await pass();
    const whileAsking = root.querySelector("[aria-label=Codex]")?.textContent;
    await pass(500);
    return [whileAsking, root.querySelector("[aria-label=Codex]")?.textContent];
  };
  expect(await open(null)).toEqual(["CodexAsking Codex", expect.stringContaining("no numbers yet")]);
  await open(null);
  expect([host.callsTo("codex_plan_usage").length, host.callsTo("spend").length]).toEqual([1, 1]);

  await pass(MINUTE);
  await open({ rateLimits: { primary: { usedPercent: 42, resetsAt: after(60), windowDurationMins: 300 } } });
  await pass(MINUTE);
  expect((await open(null))[1]).toContain("42%");
  expect(host.callsTo("spend")).toHaveLength(3);
});

test("the spend card shows a month with work in it, and its details on request", async () => {
  const { store, host, root, click } = await setUp();
  const report: SpendReport = {
    ...{ today: 1, month: 2, heading: 31, tokensToday: 0, tokensMonth: 0, unpriced: 0, prices: "2026-12-13" },
    days: [0, 4, 1].map((usd, day) => ({ day: `2026-03-0${day + 1}`, usd, tokens: 0 })),
    models: [{ agent: "codex", name: "new", usd: 0, tokens: 1500, priced: false }],
    sessions: Array.from({ length: 20 }, () => ({ agent: "codex", project: "shop", at: 0, usd: 1, tokens: 1 })),
  };
  host.reply("spend", report);
  store.openPanel("limits");
  await pass(MINUTE);
  expect(root.querySelector(".spend")).toBeNull();

  host.reply("spend", { ...report, tokensMonth: 1500 });
  store.openPanel("limits");
  await pass();
  const bars = [...root.querySelectorAll<HTMLElement>(".spend-day > span")];
  expect(bars.map((bar) => bar.style.height)).toEqual(["3%", "100%", "25%"]);
  await click("[aria-expanded=false]");
  expect(root.textContent).toContain("new1.5K tokensno priceLatest sessions20");
  expect(root.querySelectorAll(".spend-mark")).toHaveLength(12);
});
