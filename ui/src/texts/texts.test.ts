import { beforeEach, describe, expect, test } from "vitest";
import * as texts from "./index.ts";
import { TABLES, TEXTS } from "./tables/index.ts";

const { chooseLanguage, t } = texts;
const MINUTE = 60_000;
const DAY = 1440 * MINUTE;
const MONDAY = new Date(2026, 11, 21, 9, 5).getTime();

beforeEach(() => void chooseLanguage("en"));

describe("the tables", () => {
  test("keep the same placeholders in both languages", () => {
    const placeholders = (text: string) => (text.match(/\{\w+\}/g) ?? []).sort().join();
    const differing = Object.entries(TEXTS).filter(([, { en, tr }]) => placeholders(en) !== placeholders(tr));
    expect(differing).toEqual([]);
  });

  test("never hide one subject's text behind another's", () => {
    expect(TABLES.flatMap((table) => Object.keys(table))).toEqual(Object.keys(TEXTS));
  });
});

test("placeholders take values literally, and vanish without one", () => {
  expect(t("ofTotal", { a: "$& {b}", b: 0 })).toBe("$& {b} of 0");
  expect(t("ofTotal", { a: null })).toBe(" of ");
});

test.each([
  ["", ["tr-TR", "en"], "tr"],
  ["", ["de-DE", "tr"], "en"],
  ["", [], "en"],
  ["en", ["tr-TR"], "en"],
  ["de", ["tr-TR"], "en"],
  ["TR", ["en-US"], "tr"],
])("the setting %j with the browser's %j gives %s", (setting, browser, expected) => {
  expect(chooseLanguage(setting, browser)).toBe(expected);
  expect(document.documentElement.lang).toBe(expected);
  expect(t("settings")).toBe(expected === "tr" ? "Ayarlar" : "Settings");
});

test.each<[string, string, () => string]>([
  ["43%", "%43", () => texts.percent(42.6)],
  ["$12.50", "$12,50", () => texts.money(12.5)],
  ["$1,234", "$1.234", () => texts.money(1234.4)],
  ["1.2K", "1,2\u00a0B", () => texts.compactCount(1234)],
  ["0 KB", "0 KB", () => texts.byteSize(0)],
  ["1 KB", "1 KB", () => texts.byteSize(1)],
  ["1 MB", "1 MB", () => texts.byteSize(1_024_000)],
  ["11.8 MB", "11,8 MB", () => texts.byteSize(12_345_678)],
  ["118 MB", "118 MB", () => texts.byteSize(123_456_789)],
  ["2,048 TB", "2.048 TB", () => texts.byteSize(2 ** 51)],
  ["Mon, Dec 21", "21 Ara Pzt", () => texts.shortDate(MONDAY)],
  ["Monday, December 21", "21 Aralık Pazartesi", () => texts.longDate(MONDAY)],
  ["Monday 09:05", "Pazartesi 09:05", () => texts.weekdayClock(MONDAY)],
  ["December 2026", "Aralık 2026", () => texts.monthYear(MONDAY)],
  ["0:00", "0:00", () => texts.durationClock(-5)],
  ["99:59", "99:59", () => texts.durationClock(5_999_999)],
  ["1:40:00", "1:40:00", () => texts.durationClock(6_000_000)],
  ["0:30", "0:30", () => texts.spokenDuration(30_000)],
  ["59 min", "59 dk", () => texts.spokenDuration(60 * MINUTE - 1)],
  ["2 h 5 min", "2 sa 5 dk", () => texts.spokenDuration(125 * MINUTE)],
  ["just now", "az önce", () => texts.timeAgo(DAY, 0)],
  ["1 min ago", "1 dk önce", () => texts.timeAgo(0, MINUTE)],
  ["23 h ago", "23 sa önce", () => texts.timeAgo(0, DAY - 1)],
  ["2 days ago", "2 gün önce", () => texts.timeAgo(0, 2 * DAY)],
  ["6 days left", "6 gün kaldı", () => texts.daysLeft(7 * DAY, 1)],
  ["Ends today", "Bugün bitiyor", () => texts.daysLeft(DAY, 1)],
])("writes %s, in Turkish %s", (english, turkish, write) => {
  expect(write()).toBe(english);
  chooseLanguage("tr");
  expect(write()).toBe(turkish);
});

test.each([
  ["en", "en-US", 0, "Sun Mon Tue Wed Thu Fri Sat"],
  ["en", "en-CA", 0, "Sun Mon Tue Wed Thu Fri Sat"],
  ["en", "en-GB", 1, "Mon Tue Wed Thu Fri Sat Sun"],
  ["tr", "en-US", 1, "Pzt Sal Çar Per Cum Cmt Paz"],
])("the week in %s on a system in %s begins with day %i", (setting, browser, firstDay, names) => {
  chooseLanguage(setting);
  expect(texts.weekLayout(browser)).toEqual({ firstDay, names: names.split(" ") });
});

test("a cut never splits a surrogate pair", () => {
  expect([0, 1, 2, 3, 4, 9].map((limit) => texts.cutText("a🦔b", limit))).toEqual([
    "",
    "a",
    "a",
    "a🦔",
    "a🦔b",
    "a🦔b",
  ]);
});
