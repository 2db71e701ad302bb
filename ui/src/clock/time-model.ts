import { asFields, asList, asScalarText, isNumber, isNumberOrNull } from "../store/index.ts";
import type { Bell } from "./bell.ts";
import { DAY_MS, HOUR_MS, MINUTE_MS, SECOND_MS } from "./days.ts";

export interface Countdown {
  /** The whole length, with every extension. */
  total: number;
  /** Means nothing while paused. */
  endsAt: number;
  /** What remains while paused; null while running. */
  left: number | null;
}

export interface Alarm {
  id: string;
  at: number;
  text: string;
  /** The name of the plan whose limit resets at that time; empty for the user's own alarm. */
  limit: string;
}

export interface Stopwatch {
  /** When it last started counting; null while stopped. */
  since: number | null;
  /** What it had counted until then. */
  before: number;
  /** The whole count at each lap. */
  laps: number[];
}

export const SNOOZE_MINUTES = [5, 10, 15, 30];
const MAX_ALARMS = 8;
const MAX_LAPS = 99;
/** What fell due this long ago, while the computer slept or was off, is of no use any more. */
const STALE_MS = 6 * HOUR_MS;
/** A reset that lies further behind the alarm belongs to a later window of the plan. */
const SAME_WINDOW_MS = HOUR_MS;

/** The countdown, the alarms and the stopwatch. All are kept as moments, so a late heartbeat cannot make them drift. */
export class TimeModel {
  countdown: Countdown | null = null;
  /** The earliest first. */
  alarms: Alarm[] = [];
  watch: Stopwatch = { since: null, before: 0, laps: [] };
  /** In minutes. */
  snooze = 10;
  private count = 0;

  get running(): boolean {
    return this.countdown?.left === null;
  }

  get counting(): boolean {
    return this.watch.since !== null;
  }

  /** The earliest moment at which something falls due. */
  get next(): number | null {
    const moments = this.alarms.map(({ at }) => at);
    if (this.countdown && this.running) moments.push(this.countdown.endsAt);
    return moments.length > 0 ? Math.min(...moments) : null;
  }

  start(minutes: number, now: number): void {
    const total = Math.min(DAY_MS, lengthOf(minutes));
    this.countdown = { total, endsAt: now + total, left: null };
  }

  add(minutes: number, now: number): void {
    if (!this.countdown) {
      this.start(minutes, now);
      return;
    }
    const { total, endsAt, left } = this.countdown;
    const more = lengthOf(minutes);
    this.countdown = { total: total + more, endsAt: endsAt + more, left: left === null ? null : left + more };
  }

  toggle(now: number): void {
    if (!this.countdown) return;
    const left = this.left(now);
    this.countdown = this.running ? { ...this.countdown, left } : { ...this.countdown, endsAt: now + left, left: null };
  }

  cancel(): void {
    this.countdown = null;
  }

  left(now: number): number {
    return this.countdown ? Math.max(0, this.countdown.left ?? this.countdown.endsAt - now) : 0;
  }

  counted(now: number): number {
    const { since, before } = this.watch;
    return before + (since === null ? 0 : Math.max(0, now - since));
  }

  toggleWatch(now: number): void {
    this.watch = { ...this.watch, before: this.counted(now), since: this.counting ? null : now };
  }

  lap(now: number): void {
    if (this.watch.laps.length < MAX_LAPS) this.watch.laps.push(this.counted(now));
  }

  resetWatch(): void {
    this.watch = { since: null, before: 0, laps: [] };
  }

  /** Replaces an equal alarm. False when there is no room for another. */
  setAlarm(at: number, text = "", limit = ""): boolean {
    const others = this.alarms.filter((alarm) => alarm.at !== at || alarm.text !== text || alarm.limit !== limit);
    if (others.length >= MAX_ALARMS) return false;
    this.alarms = [...others, { id: `${at}-${++this.count}`, at, text, limit }].sort((a, b) => a.at - b.at);
    return true;
  }

  removeAlarm(id: string): void {
    this.alarms = this.alarms.filter((alarm) => alarm.id !== id);
  }

  forLimit(name: string): Alarm | undefined {
    return this.alarms.find(({ limit }) => limit === name);
  }

  /** Moves the plan's alarm, if it has one still to come, when the time of its reset was corrected. */
  followLimit(name: string, resetsAt: number, now: number): void {
    const alarm = this.forLimit(name);
    if (!alarm || alarm.at <= now) return;
    const shift = resetsAt - alarm.at;
    if (Math.abs(shift) < SECOND_MS || shift > SAME_WINDOW_MS) return;
    this.removeAlarm(alarm.id);
    this.setAlarm(resetsAt, "", name);
  }

  /** Takes out all that is due, and returns what is still worth a bell. */
  due(now: number): Bell[] {
    const bells: Bell[] = [];
    if (this.countdown && this.running && this.countdown.endsAt <= now) {
      bells.push({ kind: "timer", at: this.countdown.endsAt, text: "" });
      this.cancel();
    }
    for (const { at, text, limit } of this.alarms) {
      if (at <= now) bells.push(limit ? { kind: "limit", at, text: limit } : { kind: "alarm", at, text });
    }
    this.alarms = this.alarms.filter(({ at }) => at > now);
    return bells.filter(({ at }) => now - at < STALE_MS);
  }

  save(): object {
    const { countdown, alarms, watch, snooze } = this;
    return { countdown, alarms, watch, snooze };
  }

  /** Takes what is sound of a saved form. */
  restore(saved: unknown): void {
    const { countdown, alarms, watch, snooze } = asFields(saved);

    const { since, before, laps } = asFields(watch);
    if (isNumber(before) && isNumberOrNull(since)) {
      this.watch = { since, before, laps: asList(laps).filter(isNumber).slice(0, MAX_LAPS) };
    }

    if (isNumber(snooze) && SNOOZE_MINUTES.includes(snooze)) this.snooze = snooze;

    const { total, endsAt, left } = asFields(countdown);
    if (isNumber(total) && isNumber(endsAt) && isNumberOrNull(left)) this.countdown = { total, endsAt, left };

    for (const { at, text, limit } of asList(alarms).map(asFields)) {
      if (isNumber(at)) this.setAlarm(at, asScalarText(text), asScalarText(limit));
    }
  }
}

/** Seconds come as fractions of a minute, and a hair too much would be shown as one second more. */
const lengthOf = (minutes: number) => Math.round(minutes * MINUTE_MS);
