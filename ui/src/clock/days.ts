// Local days and times of day. A day is its first moment, and is always built from year, month and date: twice a year
// it does not have 24 hours.

export const SECOND_MS = 1000;
export const MINUTE_MS = 60_000;
export const HOUR_MS = 3_600_000;
export const DAY_MS = 86_400_000;
const GRID_DAYS = 42;

export interface TimeOfDay {
  hours: number;
  minutes: number;
}

/** The day of the moment, or the one `ahead` days after it. */
export function dayOf(moment: number, ahead = 0): number {
  const date = new Date(moment);
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + ahead).getTime();
}

/** The first day of the moment's month, or of the one `ahead` months after it. */
export function monthOf(moment: number, ahead = 0): number {
  const date = new Date(moment);
  return new Date(date.getFullYear(), date.getMonth() + ahead, 1).getTime();
}

/** When the clocks show this time on that day. A time that they skip comes as much later as they jump. */
export function atTime(day: number, { hours, minutes }: TimeOfDay): number {
  return new Date(day).setHours(hours, minutes, 0, 0);
}

/** The six weeks that hold the moment's month. `firstDay` counts as `Date.getDay` does. */
export function monthGrid(moment: number, firstDay: number): number[] {
  const first = monthOf(moment);
  const before = (new Date(first).getDay() - firstDay + 7) % 7;
  return Array.from({ length: GRID_DAYS }, (_, index) => dayOf(first, index - before));
}

/** Rounds a length up to whole units, so that what is left never reads as nothing. */
export const roundUp = (ms: number, unitMs: number) => Math.ceil(ms / unitMs) * unitMs;
