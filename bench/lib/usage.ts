// What a running Windows program costs, as Linux counts it.

import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";
import type { Program } from "../../tests/e2e/harness/program.ts";

const SETTLE_MS = 3_000;

export const threadsOf = (program: Program) => readdirSync(`/proc/${program.hostPid}/task`);

/** The time that each of its threads has spent on a processor so far. */
function busyNs(program: Program): Map<string, number> {
  const threads = `/proc/${program.hostPid}/task`;
  const read = (thread: string) => Number.parseInt(readFileSync(`${threads}/${thread}/schedstat`, "utf8"), 10);
  return new Map(threadsOf(program).map((thread) => [thread, read(thread)]));
}

/** Thread by thread, as one that ends meanwhile takes its time with it. */
export async function percentOfCore(program: Program, spanMs: number, without: string[] = []): Promise<number> {
  await sleep(SETTLE_MS);
  const before = busyNs(program);
  await sleep(spanMs);
  const spentNs = [...busyNs(program)]
    .filter(([thread]) => !without.includes(thread))
    .reduce((sum, [thread, ns]) => sum + ns - (before.get(thread) ?? 0), 0);
  return (spentNs / 1e6 / spanMs) * 100;
}

/** The memory that it has written to and not given back. */
export function privateMb(program: Program): number {
  const status = readFileSync(`/proc/${program.hostPid}/status`, "utf8");
  return Number(/^RssAnon:\s*(\d+) kB/m.exec(status)?.[1]) / 1024;
}

/** Waits until it has spent less than `percent` of a core in each of three spans of half a second running. */
export async function settled(program: Program, percent = 2, patienceMs = 60_000): Promise<void> {
  const spanMs = 500;
  const deadline = performance.now() + patienceMs;
  for (let quiet = 0; quiet < 3; ) {
    if (performance.now() > deadline) throw new Error("The program did not come to rest");
    const before = busyNs(program);
    await sleep(spanMs);
    const spentNs = [...busyNs(program)].reduce((sum, [thread, ns]) => sum + ns - (before.get(thread) ?? 0), 0);
    quiet = (spentNs / 1e6 / spanMs) * 100 < percent ? quiet + 1 : 0;
  }
}

/** The process's resident memory now, and at its highest since `resetPeak`, in MB. */
export function residentMb(program: Program): { now: number; peak: number } {
  const status = readFileSync(`/proc/${program.hostPid}/status`, "utf8");
  const kb = (name: string) => Number(new RegExp(`^${name}:\\s*(\\d+) kB`, "m").exec(status)?.[1]);
  return { now: kb("VmRSS") / 1024, peak: kb("VmHWM") / 1024 };
}

/** From now on the peak is counted afresh from the current size. */
export function resetPeak(program: Program): void {
  writeFileSync(`/proc/${program.hostPid}/clear_refs`, "5");
}

/** The processor time of each of its threads so far, in ms, the kernel's share apart. */
export function threadTimes(program: Program): Map<string, { user: number; kernel: number }> {
  const msPerTick = 10;
  const times = (thread: string) => {
    const stat = readFileSync(`/proc/${program.hostPid}/task/${thread}/stat`, "utf8");
    // The name, in brackets, may hold spaces.
    const [user = 0, kernel = 0] = stat
      .slice(stat.lastIndexOf(")") + 2)
      .split(" ")
      .slice(11, 13)
      .map(Number);
    return { user: user * msPerTick, kernel: kernel * msPerTick };
  };
  return new Map(threadsOf(program).map((thread) => [thread, times(thread)]));
}
