import { describe, expect, onTestFinished, test, vi } from "vitest";
import { CalendarModel } from "./calendar-model.ts";
import { DAY_MS, dayOf, HOUR_MS, MINUTE_MS, monthGrid } from "./days.ts";
import { nextClockTime, parseEntry, parseLength } from "./parse.ts";
import { TimeModel } from "./time-model.ts";

const moment = (text: string) => new Date(text).getTime();
/** A local time on one ordinary day. */
const at = (time: string) => moment(`2026-03-02T${time}`);
const stored = (value: unknown) => JSON.parse(JSON.stringify(value));

function travelTo(zone: string): void {
  vi.stubEnv("TZ", zone);
  onTestFinished(() => void vi.unstubAllEnvs());
}

describe("what is typed", () => {
  test("a timer's length", () => {
    const accepted = { "40": 40, " 1:30 ": 1.5, "1:30:00": 90, "120:30": 120.5, "0:05": 1 / 12, "24:00:00": 1440 };
    expect(Object.keys(accepted).map(parseLength)).toEqual(Object.values(accepted));
    const refused = ["", "0", "0:04", "2:60", "1441", "25:00:00", "1:00:60", "120:3", "120:00:00", "1.5", "-5"];
    expect(refused.filter((text) => parseLength(text) !== null)).toEqual([]);
  });

  test("an alarm's time is the next one", () => {
    const now = at("09:30:20");
    for (const text of ["16:10", "16.10", "16 10", " 1610"]) expect(nextClockTime(text, now)).toBe(at("16:10"));
    expect(nextClockTime("610", now)).toBe(moment("2026-03-03T06:10"));
    expect(nextClockTime("9:30", now)).toBe(moment("2026-03-03T09:30"));
    for (const text of ["", "16", "16:1", "24:00", "12:60"]) expect(nextClockTime(text, now)).toBeNull();
  });

  test.for([
    ["14:30 Dentist", "14:30", "Dentist"],
    [" Dentist  14:30 ", "14:30", "Dentist"],
    ["9.05 Standup until 9.30", "09:05", "Standup until 9.30"],
    ["25:00 Party", null, "25:00 Party"],
    ["12:30pm lunch", null, "12:30pm lunch"],
    ["Room 1610", null, "Room 1610"],
    ["x".repeat(130), null, "x".repeat(120)],
  ] as const)("the entry %s", ([typed, time, text]) => {
    expect(parseEntry(typed, at("00:00"))).toEqual({ at: at(time ?? "00:00"), allDay: time === null, text });
  });

  test("nothing, or a time alone, is no entry", () => {
    expect([" ", "14:30 "].map((text) => parseEntry(text, at("00:00")))).toEqual([null, null]);
  });
});

describe("timers", () => {
  test("only a countdown's start is capped, and a pause keeps what is left", () => {
    const time = new TimeModel();
    time.start(1500, 0);
    time.add(60, 0);
    expect(time.left(0)).toBe(25 * HOUR_MS);

    time.start(2, 0);
    time.toggle(58_600);
    time.add(1, 70_000);
    expect([time.next, time.due(HOUR_MS)]).toEqual([null, []]);
    time.toggle(HOUR_MS);
    expect(time.countdown).toEqual({ total: 180_000, endsAt: HOUR_MS + 121_400, left: null });
  });

  test("equal alarms are one, and a ninth is refused", () => {
    const time = new TimeModel();
    for (const when of [8, 7, 6, 5, 4, 3, 2, 1, 5]) expect(time.setAlarm(when)).toBe(true);
    expect(time.setAlarm(5, "other")).toBe(false);
    expect(time.alarms.map((alarm) => alarm.at)).toEqual([1, 2, 3, 4, 5, 6, 7, 8]);
  });

  test.for([
    ["13:00", "14:20", "14:20"],
    ["13:00", "13:50", "13:50"],
    ["13:00", "14:00:00.500", "14:00"],
    ["13:00", "15:00:01", "14:00"],
    ["14:00", "14:20", "14:00"],
  ] as const)("at %s, a reset reported for %s leaves the limit's alarm of 14:00 at %s", ([now, reset, expected]) => {
    const time = new TimeModel();
    time.setAlarm(at("14:00"), "", "Claude");
    time.followLimit("Claude", at(reset), at(now));
    expect(time.alarms).toMatchObject([{ at: at(expected), limit: "Claude" }]);
  });

  test("restoring takes the sound parts of a damaged form", () => {
    const time = new TimeModel();
    time.restore({
      countdown: { total: 1, endsAt: "soon", left: null },
      alarms: [null, { at: "1" }, { at: 9, text: 7, limit: { toString: 0 } }, { at: 9, text: "7" }],
      watch: { since: 5, before: 1, laps: ["x", ...Array(120).fill(3)] },
      snooze: 11,
    });
    time.lap(6);
    expect(time.save()).toMatchObject({
      countdown: null,
      alarms: [{ at: 9, text: "7", limit: "" }],
      watch: { since: 5, before: 1, laps: Array(99).fill(3) },
      snooze: 10,
    });
  });
});

describe("the calendar", () => {
  const timed = (time: string, text = time) => ({ at: at(time), allDay: false, text });

  test("announces once, and neither what is an hour late nor what was past when it was added", () => {
    const calendar = new CalendarModel();
    calendar.add(timed("00:00"), 0, at("08:00"));
    calendar.add({ at: at("00:00"), allDay: true, text: "all day" }, 60, at("08:00"));
    calendar.add(timed("10:45", "silent"), null, at("08:00"));
    calendar.add(timed("10:50", "added late"), 10, at("10:45"));
    calendar.add(timed("11:30"), 60, at("08:00"));
    expect(calendar.on(at("00:00")).map(({ text }) => text)).toEqual([
      "all day",
      "00:00",
      "silent",
      "added late",
      "11:30",
    ]);
    expect(calendar.next).toBe(at("09:00"));
    expect(calendar.due(at("11:00"))).toEqual([{ kind: "event", at: at("11:30"), text: "11:30" }]);

    const reloaded = new CalendarModel();
    reloaded.restore(stored(calendar.save(at("11:00"))));
    expect([reloaded.entries, reloaded.next]).toEqual([calendar.entries, null]);
  });

  test("holds 400 entries, each for 400 days", () => {
    const calendar = new CalendarModel();
    const many = Array.from({ length: 450 }, (_, index) => ({ at: index * MINUTE_MS, text: "x" }));
    calendar.restore([null, { at: 1, text: "" }, { at: null, text: "x" }, ...many]);
    expect(new Set(calendar.entries.map(({ id }) => id)).size).toBe(400);
    expect(calendar.add(timed("10:00"), 0, 0)).toBeNull();
    expect(calendar.save(400 * DAY_MS)).toHaveLength(399);
  });
});

describe("when the clocks change", () => {
  test.for([
    ["Europe/Berlin", "2026-03-29", "+02:00"],
    ["Europe/Berlin", "2026-10-25", "+01:00"],
    // This day has no midnight.
    ["America/Santiago", "2026-09-06", "-03:00"],
  ] as const)("in %s on %s, days and times stay local", ([zone, date, offset]) => {
    travelTo(zone);
    const nine = moment(`${date}T09:00${offset}`);
    const grid = monthGrid(nine, 1);
    expect(grid.map((day) => new Date(day).getDay())).toEqual(grid.map((_, index) => (index + 1) % 7));
    expect(grid).toContain(dayOf(nine));
    expect(nextClockTime("9:00", nine - 20 * HOUR_MS)).toBe(nine);

    const calendar = new CalendarModel();
    calendar.add({ at: dayOf(nine), allDay: true, text: "Holiday" }, 0, 0);
    calendar.add({ at: moment(`${date}T23:30${offset}`), allDay: false, text: "Late" }, 0, 0);
    expect(calendar.next).toBe(nine);
    expect(calendar.on(dayOf(nine))).toHaveLength(2);
  });

  test("an alarm set in the repeated hour rings in that hour", () => {
    travelTo("Europe/Berlin");
    expect(nextClockTime("2:30", moment("2026-10-25T02:10+01:00"))).toBe(moment("2026-10-25T02:30+01:00"));
  });

  test("an all-day entry keeps its date in another zone", () => {
    const calendar = new CalendarModel();
    calendar.add({ at: moment("2026-06-10T00:00+02:00"), allDay: true, text: "Birthday" }, 0, 0);
    travelTo("America/New_York");
    expect(calendar.next).toBe(moment("2026-06-10T09:00-04:00"));
  });
});
