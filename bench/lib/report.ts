/** Begins a line of output that is a row of the table; the cells follow, separated by tabs. */
export const ROW_MARK = "row";

export interface Row {
  what: string;
  figure: string;
  /** The plain way to do the same thing, measured in the same run. */
  baseline?: string;
  goal?: string;
  /** Left out when there is no goal. */
  met?: boolean;
}

/** Adds a row to the table that scripts/bench prints. */
export function report({ what, figure, baseline = "", goal = "", met }: Row): void {
  const verdict = met === undefined ? "" : met ? "yes" : "NO";
  console.log([ROW_MARK, what, figure, baseline, goal, verdict].join("\t"));
}

/** How long each of several runs of the work took, in milliseconds. */
export async function timeRuns(runs: number, work: () => unknown): Promise<number[]> {
  const timesMs: number[] = [];
  while (timesMs.length < runs) {
    const start = performance.now();
    await work();
    timesMs.push(performance.now() - start);
  }
  return timesMs;
}

/** The sample that the given percentage of all samples do not exceed. */
export function percentile(samples: number[], percent: number): number {
  const rank = Math.max(1, Math.ceil((samples.length * percent) / 100));
  return samples.toSorted((a, b) => a - b)[rank - 1] ?? Number.NaN;
}

export const median = (samples: number[]) => percentile(samples, 50);

export const formatMs = (ms: number) => `${ms.toFixed(ms < 10 ? 2 : 0)} ms`;
