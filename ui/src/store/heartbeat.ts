import type { IslandStore } from "./store.ts";

const SECOND_MS = 1000;
const MINUTE_MS = 60_000;
const WAITING_BEAT_MS = 5000;

/** Wakes the page when something shown or due changes with time alone: at rest, once a minute. */
export class Heartbeat {
  private dueAt = 0;

  constructor(private readonly store: IslandStore) {}

  arm(): void {
    const now = Date.now();
    const delay = this.delay(now);
    // A beat is never put off, or a stream of changes would keep it from ever coming.
    if (this.dueAt >= now && this.dueAt <= now + delay) return;
    this.dueAt = now + delay;
    this.store.after("beat", delay, () => this.tick());
  }

  /** Each beat falls a few milliseconds after its moment, so that a timer that fires early still sees the change. */
  private delay(now: number): number {
    const { store } = this;
    const showsSeconds = store.mode === "panel" || store.mode === "card";
    const delays = [
      showsSeconds ? SECOND_MS - (now % SECOND_MS) + 5 : MINUTE_MS - (now % MINUTE_MS) + 50,
      store.fact("waiting") > 0 ? WAITING_BEAT_MS : Infinity,
      store.justFinished ? store.doneUntil - now + 20 : Infinity,
      store.extensions.nextWake(now),
    ];
    return Math.max(0, Math.min(...delays));
  }

  private tick(): void {
    this.dueAt = 0;
    this.store.extensions.call("tick", Date.now());
    this.store.notify();
  }
}
