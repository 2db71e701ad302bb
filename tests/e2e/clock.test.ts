import { expect, test } from "vitest";
import { type Quillet, startQuillet } from "./harness/index.ts";

/** The program, with the page's clock standing still at that moment and the clock panel open. */
async function startAt(moment: string) {
  const time = new Date(moment).getTime();
  const app = await startQuillet({
    timeZone: "Europe/Berlin",
    beforeLoad: (page) => page.clock.pauseAt(time),
  });
  await app.button("Timer").click();
  return app;
}

async function enter({ page }: Quillet, field: string, text: string): Promise<void> {
  await page.getByRole("textbox", { name: field, exact: true }).fill(text);
  await page.keyboard.press("Enter");
}

/** No agent is connected, so the page has started when it shows that panel. */
async function reload(app: Quillet): Promise<void> {
  await app.page.reload();
  await app.page.getByRole("button", { name: "Connect", exact: true, pressed: true }).waitFor();
}

/** The page's calls arrive in order, so every chime so far is in once a later call has been answered. */
async function chimes(app: Quillet): Promise<number> {
  await app.call("boot");
  return app.calls.all("chime").length;
}

test("a countdown survives a reload and chimes once", async () => {
  const app = await startAt("2026-03-02T09:30+01:00");
  const { page } = app;
  await enter(app, "Your own: 40, or 1:30", "1:30");
  await page.clock.runFor(30_000);
  await reload(app);
  await app.button("Timer").click();
  expect(await page.getByRole("timer").textContent()).toBe("1:00");
  await app.screenshot("clock/timer");

  await page.clock.runFor(59_000);
  expect(await chimes(app)).toBe(0);
  await page.clock.runFor(100_000);
  await page.getByRole("alert").getByText("Time's up").waitFor();
  await app.screenshot("clock/bell");
  await app.button("OK").click();
  await reload(app);
  await page.clock.runFor(5000);
  expect(await chimes(app)).toBe(1);
});

test("on the day the clocks go forward, reminders and alarms ring at their local times", async () => {
  const app = await startAt("2026-03-28T18:00+01:00");
  const { page } = app;
  await app.button("Alarm").click();
  await enter(app, "Time", "730");
  await page.getByText("In 12 h 30 min").waitFor();
  await app.button("Calendar").click();
  await app.button("Sunday, March 29").click();
  await enter(app, "14:30 Dentist", "14:30 Dentist");
  await enter(app, "14:30 Dentist", "Spring fair");
  await app.screenshot("clock/calendar");
  await reload(app);

  const bells = [
    ["07:30", "Alarm07:30"],
    ["09:00", "Spring fair00:00"],
    ["14:20", "Dentist14:30"],
  ];
  for (const [earlier, [time, words]] of bells.entries()) {
    // The jump is to the page what a sleeping computer is.
    await page.clock.pauseAt(new Date(`2026-03-29T${time}+02:00`).getTime() - 1000);
    expect(await chimes(app)).toBe(earlier);
    await page.clock.runFor(1100);
    expect(await page.getByRole("alert").textContent()).toContain(words);
    await app.button("OK").click();
  }
  expect(await chimes(app)).toBe(bells.length);
});

const names = {
  en: {
    timer: "Timer",
    stopwatch: "Stopwatch",
    alarm: "Alarm",
    calendar: "Calendar",
    ok: "OK",
    snooze: "+5 min",
    entry: "14:30 Dentist",
  },
  tr: {
    timer: "Zamanlayıcı",
    stopwatch: "Kronometre",
    alarm: "Alarm",
    calendar: "Takvim",
    ok: "Tamam",
    snooze: "+5 dk",
    entry: "14:30 Dişçi",
  },
};

test.for([
  { theme: "light", language: "en" as const },
  { theme: "dark", language: "tr" as const },
])("every view of the clock fits its frame ($theme, $language)", async ({ theme, language }) => {
  const minute = 60_000;
  const now = new Date("2026-03-02T09:30+01:00").getTime();
  const due = now + 25 * minute;
  const time = {
    countdown: { total: 25 * minute, endsAt: due, left: null },
    alarms: [
      { at: due, text: "Stand-up with the whole team", limit: "" },
      { at: due, text: "", limit: "Claude" },
      { at: now + 3 * 60 * minute, text: "", limit: "" },
      { at: due + 2 * minute, text: "Water the plants", limit: "" },
    ],
    watch: { since: null, before: 754_300, laps: [61_200, 190_400, 402_100] },
    snooze: 15,
  };
  const calendar = [
    {
      id: "1",
      at: new Date("2026-03-02T00:00+01:00").getTime(),
      allDay: true,
      text: "Release day",
      remind: 0,
      told: true,
    },
    { id: "2", at: due + 10 * minute, allDay: false, text: "Dentist", remind: 10, told: false },
  ];
  const app = await startQuillet({
    settings: { theme, language },
    timeZone: "Europe/Berlin",
    beforeLoad: async (page) => {
      await page.clock.pauseAt(now);
      await page.addInitScript(
        (saved) => {
          if (localStorage.getItem("quillet.time") !== null) return;
          localStorage.setItem("quillet.time", saved.time);
          localStorage.setItem("quillet.calendar", saved.calendar);
        },
        { time: JSON.stringify(time), calendar: JSON.stringify(calendar) },
      );
    },
  });
  const { page } = app;
  const word = names[language];
  const picture = async (name: string) => {
    expect(await app.clippedTexts(), name).toEqual([]);
    await app.screenshot(`clock/${theme}-${language}-${name}`);
  };

  await app.button(word.timer).click();
  await page.getByRole("timer").waitFor();
  await picture("timer");
  for (const tab of ["stopwatch", "alarm", "calendar"] as const) {
    await app.button(word[tab]).click();
    await picture(tab);
  }
  // A new entry brings its reminder's choices.
  await page.getByRole("textbox", { name: word.entry, exact: true }).fill("18:00 Yoga");
  await picture("calendar-entry");
  await page.keyboard.press("Escape");

  await page.clock.pauseAt(due - 1000);
  await page.clock.runFor(1100);
  for (const bell of ["timer", "alarm", "limit", "event"]) {
    await page.getByRole("alert").waitFor();
    await picture(`bell-${bell}`);
    await app.button(bell === "timer" ? word.snooze : word.ok).click();
  }
  await page.getByRole("alert").waitFor({ state: "detached" });

  // A bell that nobody sees stays behind at rest and in the glance, beside the countdown that a snooze started.
  await page.clock.pauseAt(due + 2 * minute - 1000);
  await page.clock.runFor(1100);
  await page.getByRole("alert").waitFor();
  await page.clock.runFor(2 * minute);
  await app.inMode("rest");
  await picture("missed-rest");
  await page.mouse.move(380, 10);
  await app.inMode("glance");
  await picture("missed-glance");
});
