// What a running Windows program costs, as Linux counts it.

import { readdirSync, readFileSync } from "node:fs";
import type { Program } from "../../tests/e2e/harness/program.ts";

/** The time that all of its threads have spent on a processor so far. */
export function busyMs(program: Program): number {
  const threads = `/proc/${program.hostPid}/task`;
  const busyNs = (thread: string) => Number.parseInt(readFileSync(`${threads}/${thread}/schedstat`, "utf8"), 10);
  return readdirSync(threads).reduce((sum, thread) => sum + busyNs(thread), 0) / 1e6;
}

export function residentMb(program: Program): number {
  return Number(/^VmRSS:\s*(\d+)/m.exec(readFileSync(`/proc/${program.hostPid}/status`, "utf8"))?.[1]) / 1024;
}
