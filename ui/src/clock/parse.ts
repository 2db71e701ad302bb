// What people type into the clock panel's fields. Each reader gives null for a text that it refuses.

import { cutText } from "../texts/index.ts";
import { MAX_ENTRY_TEXT, type NewEntry } from "./calendar-model.ts";
import { atTime, dayOf, MINUTE_MS, type TimeOfDay } from "./days.ts";

const SHORTEST_SECONDS = 5;
const LONGEST_SECONDS = 86_400;

const LENGTH = /^(?:(\d{1,2}):)?(\d{1,4})(?::(\d{2}))?$/;
const TIME_OF_DAY = /^(\d{1,2})[:. ]?(\d{2})$/;
// Within a sentence a time needs its colon or dot, or every room number would be one.
const TIME_FIRST = /^(?<time>\d{1,2}[:.]\d{2})\s+(?<words>.+)$/s;
const TIME_LAST = /^(?<words>.+?)\s+(?<time>\d{1,2}[:.]\d{2})$/s;
const TIME_ALONE = /^\d{1,2}[:.]\d{2}$/;

/** A timer's length in minutes, from "40", "1:30" (minutes and seconds) or "1:30:00". */
export function parseLength(text: string): number | null {
  const [, ...found] = LENGTH.exec(text.trim()) ?? [];
  const [largest, ...smaller] = found.filter((part) => part !== undefined).map(Number);
  if (largest === undefined || smaller.some((part) => part > 59)) return null;
  const seconds = smaller.length === 0 ? largest * 60 : smaller.reduce((sum, part) => sum * 60 + part, largest);
  return seconds >= SHORTEST_SECONDS && seconds <= LONGEST_SECONDS ? seconds / 60 : null;
}

/** The next moment after `now` at which the clocks show "16:10", "16.10", "16 10" or "1610". */
export function nextClockTime(text: string, now: number): number | null {
  const time = parseTimeOfDay(text);
  if (!time) return null;
  const today = atTime(now, time);
  // When the clocks have gone back, an hour's times come a second time.
  const repeated = today + (new Date(now).getTimezoneOffset() - new Date(today).getTimezoneOffset()) * MINUTE_MS;
  return [today, repeated].find((moment) => moment > now) ?? atTime(dayOf(now, 1), time);
}

/** A calendar entry on that day: timed when the text begins or ends with a time, else for the whole day. */
export function parseEntry(typed: string, day: number): NewEntry | null {
  const text = typed.trim();
  if (!text || TIME_ALONE.test(text)) return null;
  const parts = (TIME_FIRST.exec(text) ?? TIME_LAST.exec(text))?.groups;
  const time = parseTimeOfDay(parts?.time ?? "");
  return time && parts?.words
    ? { at: atTime(day, time), allDay: false, text: cutText(parts.words, MAX_ENTRY_TEXT) }
    : { at: dayOf(day), allDay: true, text: cutText(text, MAX_ENTRY_TEXT) };
}

function parseTimeOfDay(text: string): TimeOfDay | null {
  const match = TIME_OF_DAY.exec(text.trim());
  if (!match) return null;
  const time = { hours: Number(match[1]), minutes: Number(match[2]) };
  return time.hours <= 23 && time.minutes <= 59 ? time : null;
}
