import { asFields, asList, asScalarText, isNumber } from "../store/index.ts";
import { cutText } from "../texts/index.ts";
import type { Bell } from "./bell.ts";
import { atTime, DAY_MS, dayOf, HOUR_MS, MINUTE_MS, type TimeOfDay } from "./days.ts";

export interface NewEntry {
  /** For an all-day entry, its day. */
  at: number;
  allDay: boolean;
  text: string;
}

export interface Entry extends NewEntry {
  id: string;
  /** How many minutes ahead to announce it; null for not at all. */
  remind: number | null;
  /** No announcement is to come. */
  told: boolean;
}

export const MAX_ENTRY_TEXT = 120;
const MAX_ENTRIES = 400;
const KEPT_MS = 400 * DAY_MS;
const TOO_LATE_MS = HOUR_MS;
const ALL_DAY_REMINDER: TimeOfDay = { hours: 9, minutes: 0 };

/** The island's own small calendar. */
export class CalendarModel {
  /** The earliest first. */
  entries: Entry[] = [];
  private count = 0;

  /** The earliest announcement that is still to come. */
  get next(): number | null {
    const moments = this.entries.filter(({ told }) => !told).map((entry) => this.momentOf(entry));
    return moments.length > 0 ? Math.min(...moments) : null;
  }

  /** The days that have an entry. */
  get busyDays(): Set<number> {
    return new Set(this.entries.map(dayOfEntry));
  }

  /** Null when the calendar is full. */
  add({ at, allDay, text }: NewEntry, remind: number | null, now: number): Entry | null {
    if (this.entries.length >= MAX_ENTRIES) return null;
    const entry = { id: `${at}-${now}-${++this.count}`, at, allDay, text, remind, told: false };
    entry.told = remind === null || this.momentOf(entry) <= now;
    this.entries = [...this.entries, entry].sort((a, b) => a.at - b.at || Number(b.allDay) - Number(a.allDay));
    return entry;
  }

  remove(id: string): void {
    this.entries = this.entries.filter((entry) => entry.id !== id);
  }

  on(day: number): Entry[] {
    const wanted = dayOf(day);
    return this.entries.filter((entry) => dayOfEntry(entry) === wanted);
  }

  /** When the entry is announced. */
  momentOf(entry: Entry): number {
    return entry.allDay ? atTime(dayOfEntry(entry), ALL_DAY_REMINDER) : entry.at - (entry.remind ?? 0) * MINUTE_MS;
  }

  /** Marks all that is due as told, and returns what is still worth a bell. */
  due(now: number): Bell[] {
    const due = this.entries.filter((entry) => !entry.told && this.momentOf(entry) <= now);
    for (const entry of due) entry.told = true;
    return due
      .filter((entry) => now - this.momentOf(entry) < TOO_LATE_MS)
      .map(({ at, text }) => ({ kind: "event", at, text }));
  }

  /** Forgets the entries of long ago, and gives the rest. */
  save(now: number): Entry[] {
    this.entries = this.entries.filter(({ at }) => at > now - KEPT_MS);
    return this.entries;
  }

  /** Takes what is sound of a saved form. */
  restore(saved: unknown): void {
    this.entries = asList(saved)
      .flatMap((item) => this.readEntry(item) ?? [])
      .slice(0, MAX_ENTRIES)
      .sort((a, b) => a.at - b.at);
  }

  private readEntry(saved: unknown): Entry | null {
    const { id, at, allDay, text, remind, told } = asFields(saved);
    if (!isNumber(at) || !asScalarText(text)) return null;
    return {
      id: asScalarText(id) || `${at}-${++this.count}`,
      at,
      allDay: Boolean(allDay),
      text: cutText(asScalarText(text), MAX_ENTRY_TEXT),
      remind: isNumber(remind) ? remind : null,
      told: Boolean(told),
    };
  }
}

/** An all-day entry is the midnight of the zone it was made in. Its noon keeps the date when the computer travels. */
const dayOfEntry = ({ at, allDay }: NewEntry) => dayOf(allDay ? at + DAY_MS / 2 : at);
