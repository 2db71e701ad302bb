import { type IslandStore, type Mode, storage } from "../store/index.ts";
import type { Bell } from "./bell.ts";
import { BellView } from "./bell-view.tsx";
import { CalendarModel } from "./calendar-model.ts";
import { ClockPanel } from "./clock-panel.tsx";
import { dayOf, MINUTE_MS, SECOND_MS } from "./days.ts";
import { CountdownLine, MissedBellLine } from "./glance-lines.tsx";
import { TimeModel } from "./time-model.ts";

export type ClockTab = "timer" | "stopwatch" | "alarm" | "calendar";

const TIME_KEY = "quillet.time";
const CALENDAR_KEY = "quillet.calendar";
const BELL_SHOWN_MS = 120_000;
const BELL_RETRY_MS = 300;
const TIMER_SNOOZE_MINUTES = 5;
/** A bell waits for the end of these. */
const BUSY_MODES: Mode[] = ["card", "ok", "bell", "news"];

/**
 * The countdown, the alarms, the stopwatch, the calendar, and the bell that they all ring. Anyone may read `time` and
 * `calendar`; changes go through `withTime` and `withCalendar`, which save them.
 */
export class Clock {
  readonly time = new TimeModel();
  readonly calendar = new CalendarModel();
  /** In the mode "bell" the first one shows. */
  bells: Bell[] = [];
  /** The last bell that nobody answered, until the user has had a look. */
  missed: Bell | null = null;
  clockTab: ClockTab = "timer";
  /** The calendar's selected day, and a moment in the month that it shows. */
  day = dayOf(Date.now());
  month = this.day;
  private lastOpenedOn = this.day;

  constructor(readonly store: IslandStore) {
    const { time } = this;
    store.register({
      panels: { timer: { view: () => <ClockPanel clock={this} />, opened: () => this.followToday() } },
      modes: {
        bell: {
          view: () => this.bells[0] && <BellView clock={this} bell={this.bells[0]} />,
          key: () => JSON.stringify(this.bells[0]),
        },
      },
      slots: {
        "glance.missedBell": () => this.missed && <MissedBellLine clock={this} bell={this.missed} />,
        "glance.countdown": () => time.countdown && <CountdownLine clock={this} />,
      },
      facts: {
        countdownLeft: () => (time.running ? time.left(Date.now()) : null),
        stopwatchTime: () => (time.counting ? time.counted(Date.now()) : null),
        missedBell: () => this.missed !== null,
      },
      restore: () => {
        time.restore(storage.read(TIME_KEY));
        this.calendar.restore(storage.read(CALENDAR_KEY));
      },
      nextWake: (now) => this.nextWake(now),
      tick: (now) => this.ring(now),
      modeChanged: (mode, before) => {
        if (mode === "panel" || (mode === "rest" && before === "glance")) this.missed = null;
      },
    });
  }

  withTime(change: (time: TimeModel, now: number) => unknown): void {
    change(this.time, Date.now());
    storage.write(TIME_KEY, this.time.save());
    this.store.notify();
  }

  withCalendar(change: (calendar: CalendarModel, now: number) => unknown): void {
    const now = Date.now();
    change(this.calendar, now);
    storage.write(CALENDAR_KEY, this.calendar.save(now));
    this.store.notify();
  }

  showClock(tab: ClockTab): void {
    this.store.type(false);
    this.clockTab = tab;
    this.store.notify();
  }

  turnMonth(moment: number): void {
    this.month = moment;
    this.store.notify();
  }

  showDay(moment: number): void {
    this.day = dayOf(moment);
    this.turnMonth(this.day);
  }

  /** In minutes; 0 for a bell that cannot be put off. */
  snoozeOf({ kind }: Bell): number {
    if (kind === "limit") return 0;
    return kind === "timer" ? TIMER_SNOOZE_MINUTES : this.time.snooze;
  }

  /** Dismisses the bell that shows; with `minutes`, until they have passed. */
  hush(minutes = 0): void {
    const bell = this.bells.shift();
    if (!bell) return;
    if (minutes > 0) {
      this.withTime((time, now) =>
        bell.kind === "timer" ? time.add(minutes, now) : time.setAlarm(now + minutes * MINUTE_MS, bell.text),
      );
    }
    if (this.bells.length > 0) this.store.notify();
    else this.store.go(this.store.inside ? "glance" : "rest");
  }

  private ring(now: number): void {
    const { store } = this;
    if ((this.time.next ?? Infinity) <= now) this.withTime((time) => this.toll(time.due(now)));
    if ((this.calendar.next ?? Infinity) <= now) this.withCalendar((calendar) => this.toll(calendar.due(now)));

    if (this.bells.length === 0 || BUSY_MODES.includes(store.mode) || store.typing || store.holding) return;
    store.go("bell");
    store.afterInMode("bell", BELL_SHOWN_MS, () => {
      this.missed = this.bells.at(-1) ?? null;
      this.bells = [];
      store.go("rest");
    });
  }

  /** Chimes at once, also when the island is not free to show them yet. */
  private toll(bells: Bell[]): void {
    if (bells.length === 0) return;
    this.bells.push(...bells);
    for (const { kind, text } of bells) this.store.remember(kind, text);
    this.store.api.chime();
  }

  /** Each wake falls a few milliseconds after its moment, so that a timer that fires early still sees the change. */
  private nextWake(now: number): number {
    const { time, calendar, store } = this;
    const left = time.left(now);
    const step = store.mode === "rest" && left > MINUTE_MS ? MINUTE_MS : SECOND_MS;
    return Math.min(
      time.running ? (left % step || step) + 10 : Infinity,
      time.counting ? SECOND_MS - (time.counted(now) % SECOND_MS) + 5 : Infinity,
      (time.next ?? Infinity) - now + 5,
      (calendar.next ?? Infinity) - now + 5,
      this.bells.length > 0 && store.mode !== "bell" ? BELL_RETRY_MS : Infinity,
    );
  }

  /** The page lives for weeks. A calendar that was left on "today" must not take new entries for a day long past. */
  private followToday(): void {
    const today = dayOf(Date.now());
    if (this.day === this.lastOpenedOn && this.day !== today) this.showDay(today);
    this.lastOpenedOn = today;
  }
}
