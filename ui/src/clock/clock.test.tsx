import { expect, test, vi } from "vitest";
import { IslandView } from "../island/island-view.tsx";
import { mount, pass, TEST_START, testStore } from "../store/testing.ts";
import { Clock } from "./clock.tsx";
import { DAY_MS, dayOf, HOUR_MS, MINUTE_MS } from "./days.ts";

async function start(stored: Record<string, string> = {}) {
  const { store, host } = testStore();
  for (const [key, text] of Object.entries(stored)) localStorage.setItem(key, text);
  const clock = new Clock(store);
  const root = mount(store, () => <IslandView store={store} />);
  await store.start();
  await pass();
  const buttons = () => [...root.querySelectorAll("button")];
  async function click(text: string) {
    const button = buttons().find(({ textContent }) => textContent?.trim() === text);
    if (!button) throw new Error(`No button "${text}" in: ${root.textContent}`);
    button.click();
    await pass();
  }
  return { store, host, clock, root, click, chimes: () => host.callsTo("chime").length };
}

test("bells chime once as they fall due, and wait until the island is free", async () => {
  const { store, clock, chimes } = await start();
  let holding = false;
  store.register({ holds: () => holding });
  store.go("card");
  clock.withTime((time, now) => time.setAlarm(now + 1000, "Tea") && time.setAlarm(now + 1000, "", "Claude"));
  await pass(5000);
  expect([store.mode, chimes()]).toEqual(["card", 1]);
  expect(store.recent.map(({ kind, text }) => `${kind} ${text}`)).toEqual(["limit Claude", "alarm Tea"]);

  store.openPanel("timer");
  store.type(true);
  await pass(1000);
  holding = true;
  store.type(false);
  await pass(1000);
  expect(store.mode).toBe("panel");
  holding = false;
  await pass(300);
  expect(store.mode).toBe("bell");

  // A card stops the bell's two minutes: they neither dismiss the card nor lose the bells.
  store.go("card");
  await pass(3 * MINUTE_MS);
  expect(store.mode).toBe("card");
  store.go("rest");
  await pass(300);
  expect([store.mode, clock.bells.length, chimes()]).toEqual(["bell", 2, 1]);
});

test("the queue shares two minutes, and its last bell stays in the glance until that was seen", async () => {
  const { store, clock, root, click } = await start();
  clock.withTime((time, now) => ["One", "Two", "Three"].map((text) => time.setAlarm(now + 1000, text)));
  await pass(MINUTE_MS);
  await click("OK");
  expect(root.textContent).toContain("Two");
  await pass(MINUTE_MS + 2000);
  expect([store.mode, clock.bells, store.fact("missedBell")]).toEqual(["rest", [], true]);

  store.pointer(true);
  await pass();
  expect(root.querySelector(".glance-line")?.textContent).toMatch(/Three\s*09:30/);
  store.pointer(false);
  await pass(1000);
  expect(store.fact("missedBell")).toBe(false);
});

test("a snooze gives a timer five minutes and a reminder an alarm; a limit has none", async () => {
  const { store, clock, root, click } = await start({ "quillet.time": '{"snooze":15}' });
  clock.withTime((time, now) => [time.start(1, now), time.setAlarm(now + MINUTE_MS, "", "Claude")]);
  clock.withCalendar((calendar, now) => calendar.add({ at: now + MINUTE_MS, allDay: false, text: "Call" }, 0, now));
  await pass(MINUTE_MS + 100);
  await click("+5 min");
  expect(root.textContent).toBe("Claude limit has reset09:31OK");
  await click("OK");
  store.pointer(true);
  await click("+15 min");
  expect(store.mode).toBe("glance");
  expect(root.textContent).toContain("Timer, 5:00 left");
  expect(clock.time.alarms).toMatchObject([{ at: Date.now() + 15 * MINUTE_MS, text: "Call", limit: "" }]);
});

test.for([
  { hours: 5, mode: "bell", rung: 1 },
  { hours: 7, mode: "rest", rung: 0 },
])("after $hours hours of sleep a timer rings $rung times", async ({ hours, mode, rung }) => {
  const { store, clock, chimes } = await start();
  clock.withTime((time, now) => time.start(25, now));
  vi.setSystemTime(TEST_START + hours * HOUR_MS);
  await pass(MINUTE_MS + 100);
  expect([store.mode, chimes(), clock.time.countdown]).toEqual([mode, rung, null]);
});

test("the resting island wakes by the minute for a countdown, and by the second in its last minute", async () => {
  const { store, clock, root } = await start();
  await pass(20_000);
  clock.withTime((time, now) => time.start(3, now));
  const tick = vi.fn();
  store.register({ tick });
  await pass(MINUTE_MS + 20);
  expect(root.textContent).toBe("2 min");
  expect(tick.mock.calls.length).toBeLessThanOrEqual(2);
  await pass(MINUTE_MS + 2000);
  expect(root.textContent).toBe("0:58");
});

test("the stopwatch lists its laps newest first, and shows tenths once stopped", async () => {
  const { store, root, click } = await start();
  store.openPanel("timer");
  await click("Stopwatch");
  await click("Start");
  for (const length of [61_250, 2500]) {
    await pass(length);
    await click("Lap");
  }
  await click("Pause");
  await pass(5000);
  const laps = [...root.querySelectorAll("li")].map((lap) => [...lap.children].map((cell) => cell.textContent));
  expect(laps).toEqual([
    ["2", "0:02.5", "1:03"],
    ["1", "1:01.2", "1:01"],
  ]);
  expect(root.querySelector("[role=timer]")?.textContent).toBe("1:03.7");
  await click("Reset");
  expect(root.querySelector("[role=timer]")?.textContent).toBe("0:00.0");
});

test("a calendar left on today moves on with the days, but not from a day that was chosen", async () => {
  const { store, clock } = await start();
  vi.setSystemTime(TEST_START + 2 * DAY_MS);
  store.openPanel("timer");
  expect(clock.day).toBe(dayOf(TEST_START, 2));
  clock.showDay(dayOf(TEST_START, 9));
  vi.setSystemTime(TEST_START + 3 * DAY_MS);
  store.openPanel("timer");
  expect(clock.day).toBe(dayOf(TEST_START, 9));
});

test.for(["{broken", "null", '"text"', "[[],7,null]", '{"alarms":{},"watch":[],"countdown":7}'])(
  "the stored text %s gives empty lists and a page that works",
  async (text) => {
    const { store, host, clock, click } = await start({ "quillet.time": text, "quillet.calendar": text });
    store.openPanel("timer");
    for (const name of ["Stopwatch", "Alarm", "Calendar", "Timer", "25 min"]) await click(name);
    expect([clock.time.alarms, clock.calendar.entries, clock.time.running, host.log]).toEqual([[], [], true, []]);
  },
);
