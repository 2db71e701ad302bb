import { setTimeout as sleep } from "node:timers/promises";

/** How long anything may take. Generous, since only a failing test waits this long. */
export const patienceMs = 60_000;
const pollIntervalMs = 20;

type Found<T> = Exclude<T, undefined | null | false>;

/** Asks `probe` until it gives something other than undefined, null or false. `what` completes "waiting for". */
export async function until<T>(what: string, probe: () => T | Promise<T>, timeoutMs = patienceMs): Promise<Found<T>> {
  const deadline = performance.now() + timeoutMs;
  // Made here, where the stack still leads to the test.
  const timeout = new Error(`Timed out waiting for ${what}`);
  for (;;) {
    const late = performance.now() > deadline;
    const value = await probe();
    if (value !== undefined && value !== null && value !== false) return value as Found<T>;
    if (late) throw timeout;
    await sleep(pollIntervalMs);
  }
}

/** The promise's outcome, or an error that says what did not happen in time. */
export function within<T>(what: string, promise: Promise<T>, timeoutMs = patienceMs): Promise<T> {
  const timeout = new Error(`Timed out waiting for ${what}`);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(reject, timeoutMs, timeout);
    promise.then(resolve, reject).finally(() => clearTimeout(timer));
  });
}

export function contains(text: string, pattern: string | RegExp): boolean {
  return typeof pattern === "string" ? text.includes(pattern) : text.search(pattern) >= 0;
}
