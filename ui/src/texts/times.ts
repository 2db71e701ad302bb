// Moments and lengths of time as the current language writes them. Both are in milliseconds, and times are local.

import { language, locale } from "./language.ts";
import { t } from "./lookup.ts";

const MINUTE_MS = 60_000;
const DAY_MS = 86_400_000;
const MINUTES_A_DAY = 1440;
/** Up to 99:59 a duration does without hours. */
const HOURS_FROM_SECONDS = 6000;
/** A track or a recording shows hours as soon as it has one. */
const TRACK_HOURS_FROM_SECONDS = 3600;

type Moment = number | Date;

const pad = (value: number) => String(value).padStart(2, "0");
const whole = (ms: number, unitMs: number) => Math.max(0, Math.floor(ms / unitMs));
const date = (moment: Moment, parts: Intl.DateTimeFormatOptions) =>
  new Date(moment).toLocaleDateString(locale(), parts);

/** "09:05", always of 24 hours. */
export function clock(moment: Moment): string {
  const time = new Date(moment);
  return `${pad(time.getHours())}:${pad(time.getMinutes())}`;
}

/** "Mon, Dec 21". */
export const shortDate = (moment: Moment) => date(moment, { weekday: "short", day: "numeric", month: "short" });

/** "Monday, December 21". */
export const longDate = (moment: Moment) => date(moment, { weekday: "long", day: "numeric", month: "long" });

/** "Monday 09:05". */
export const weekdayClock = (moment: Moment) => `${date(moment, { weekday: "long" })} ${clock(moment)}`;

/** "December 2026". */
export const monthYear = (moment: Moment) => date(moment, { month: "long", year: "numeric" });

function clockOf(seconds: number, hoursFrom: number): string {
  const minutes = Math.floor(seconds / 60);
  if (seconds < hoursFrom) return `${minutes}:${pad(seconds % 60)}`;
  return `${Math.floor(minutes / 60)}:${pad(minutes % 60)}:${pad(seconds % 60)}`;
}

/** "4:07" or "1:40:00", rounded down. */
export const durationClock = (ms: number) => clockOf(whole(ms, 1000), HOURS_FROM_SECONDS);

/** A place in a track, or its length: "59:59", then "1:00:00". Rounded down. */
export const trackClock = (seconds: number) => clockOf(whole(seconds, 1), TRACK_HOURS_FROM_SECONDS);

/** "2 h 5 min", "12 min", and "0:30" below a minute. */
export function spokenDuration(ms: number): string {
  const minutes = whole(ms, MINUTE_MS);
  if (minutes < 1) return durationClock(ms);
  if (minutes < 60) return `${minutes} ${t("min")}`;
  return `${Math.floor(minutes / 60)} ${t("hour")} ${minutes % 60} ${t("min")}`;
}

/** "just now", "5 min ago", "3 h ago", "2 days ago". */
export function timeAgo(from: number, to: number): string {
  const minutes = whole(to - from, MINUTE_MS);
  if (minutes < 1) return t("justNow");
  if (minutes < 60) return t("minAgo", { n: minutes });
  if (minutes < MINUTES_A_DAY) return t("hourAgo", { n: Math.floor(minutes / 60) });
  return t("dayAgo", { n: Math.floor(minutes / MINUTES_A_DAY) });
}

/** "6 days left", and "Ends today" below one day. */
export function daysLeft(end: number, now: number): string {
  const days = whole(end - now, DAY_MS);
  return days >= 1 ? t("endsIn", { n: days }) : t("endsToday");
}

export interface WeekLayout {
  /** As `Date.getDay` counts: 0 for Sunday, 1 for Monday. */
  firstDay: 0 | 1;
  /** The seven headings, from the first day on. */
  names: string[];
}

/** The week begins on Sunday only in the English of the United States and Canada. */
export function weekLayout(browserLanguage: string = navigator.language): WeekLayout {
  const firstDay = language() === "en" && /^en-(US|CA)/i.test(browserLanguage) ? 0 : 1;
  // The year 2023 began on a Sunday.
  const name = (day: number) => date(new Date(2023, 0, 1 + day), { weekday: "short" }).slice(0, 3);
  return { firstDay, names: Array.from({ length: 7 }, (_, index) => name(firstDay + index)) };
}
