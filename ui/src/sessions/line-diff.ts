// The line diff of two texts: which lines one keeps, deletes and adds.

import { asText, type Fields } from "../store/index.ts";

export interface DiffLine {
  kind: "same" | "del" | "add";
  text: string;
}

/** The lines that an edit changes. */
export interface Edit {
  diff: DiffLine[];
  /** False when the diff cannot be read whole as the change of one file, which is then not all shown. */
  whole: boolean;
}

/** Longer texts count as replaced whole: comparing takes the product of the two lengths. */
const MAX_COMPARED_LINES = 400;
/** The same bound for all the edits of one call together. */
const MAX_COMPARED_PAIRS = 16 * MAX_COMPARED_LINES ** 2;

export function splitLines(text: string): string[] {
  const lines = text.split(/\r?\n/);
  if (lines.at(-1) === "") lines.pop();
  return lines;
}

const replaced = (before: string[], after: string[]): DiffLine[] => [
  ...before.map((text): DiffLine => ({ kind: "del", text })),
  ...after.map((text): DiffLine => ({ kind: "add", text })),
];

/** Gives the length of the longest common subsequence of `before` from line i and `after` from line j. */
function commonLengths(before: string[], after: string[]): (i: number, j: number) => number {
  const width = after.length + 1;
  const table = new Uint16Array((before.length + 1) * width);
  const at = (i: number, j: number) => table[i * width + j] ?? 0;
  for (let i = before.length - 1; i >= 0; i--) {
    for (let j = after.length - 1; j >= 0; j--) {
      table[i * width + j] = before[i] === after[j] ? at(i + 1, j + 1) + 1 : Math.max(at(i + 1, j), at(i, j + 1));
    }
  }
  return at;
}

function compared(before: string[], after: string[]): DiffLine[] {
  const common = commonLengths(before, after);
  const diff: DiffLine[] = [];
  let i = 0;
  let j = 0;
  while (i < before.length && j < after.length) {
    if (before[i] === after[j]) {
      diff.push({ kind: "same", text: before[i++] ?? "" });
      j++;
    } else if (common(i + 1, j) >= common(i, j + 1)) {
      diff.push({ kind: "del", text: before[i++] ?? "" });
    } else {
      diff.push({ kind: "add", text: after[j++] ?? "" });
    }
  }
  return diff.concat(replaced(before.slice(i), after.slice(j)));
}

export function diffOfEdits(edits: Fields[]): DiffLine[] {
  let pairsLeft = MAX_COMPARED_PAIRS;
  return edits.flatMap((edit) => {
    const before = splitLines(asText(edit.old_string));
    const after = splitLines(asText(edit.new_string));
    const pairs = before.length * after.length;
    if (Math.max(before.length, after.length) > MAX_COMPARED_LINES || pairs > pairsLeft) return replaced(before, after);
    pairsLeft -= pairs;
    return compared(before, after);
  });
}

export const lineDiff = (before: string, after: string) => diffOfEdits([{ old_string: before, new_string: after }]);

export const countLines = (diff: DiffLine[], kind: DiffLine["kind"]) =>
  diff.filter((line) => line.kind === kind).length;

/** The changed lines, each with its two neighbours. */
export function changedWithContext(diff: DiffLine[]): DiffLine[] {
  const changed = (index: number) => (diff[index]?.kind ?? "same") !== "same";
  return diff.filter((_, index) => changed(index - 1) || changed(index) || changed(index + 1));
}
