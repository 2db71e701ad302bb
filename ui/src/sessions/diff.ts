// The lines that an edit changes.

import { asFields, asList, asText, type Fields } from "../store/index.ts";

export interface DiffLine {
  kind: "same" | "del" | "add";
  text: string;
}

/** Longer texts count as replaced whole: comparing takes the product of the two lengths. */
const MAX_COMPARED_LINES = 400;
/** The same bound for all the edits of one call together. */
const MAX_COMPARED_PAIRS = 16 * MAX_COMPARED_LINES ** 2;

function splitLines(text: string): string[] {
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

function diffOfEdits(edits: Fields[]): DiffLine[] {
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

export interface Edit {
  diff: DiffLine[];
  /** False when the diff cannot be read whole as the change of one file, which is then not all shown. */
  whole: boolean;
}

const PATCH_SIGNS: Record<string, DiffLine["kind"]> = { " ": "same", "": "same", "-": "del", "+": "add" };
/** A hunk's counts of old and new lines, each 1 when left out; a heading may follow. */
const HUNK_HEADER = /^@@ -\d+(?:,(\d+))? \+\d+(?:,(\d+))? @@(?: .*)?$/;
/**
 * What may stand before the first hunk, a line each: the headers of one file as git and `diff -u` write them (Copilot
 * CLI says "create file mode" for git's "new file mode"; OpenCode puts "Index:" and a row of "=" before `---`). A
 * rename, a copy or a new mode is refused: it changes what no line shows.
 */
const FILE_HEADERS = new RegExp(
  [
    String.raw`^(?:Index: .*\n=+\n)?`,
    String.raw`(?:diff .*\n)?`,
    String.raw`(?:(?:index|new file mode|deleted file mode|create file mode) .*\n)*`,
    String.raw`(?:--- .*\n\+\+\+ .*\n)?$`,
  ].join(""),
);

const unread = (diff: DiffLine[] = []): Edit => ({ diff, whole: false });

/** Where a header names no file: the old side of a new one, or the new side of one that is deleted. */
const NO_FILE = new Set(["/dev/null", "dev/null"]);
/** A name as git writes it, less its "a/" or "b/". */
const unprefixed = (name: string) => name.replace(/^[ab]\//, "");
/** The name of a `---` or `+++` header, without what `diff -u` writes after a tab: the file's time. */
const sideName = (header: string) => unprefixed(header.slice(4).replace(/\t.*/s, ""));

/** The names that `diff --git`'s two paths may both be, split at one of their spaces: none when they differ. */
function gitNames(paths: string): Set<string> {
  const names = new Set<string>();
  for (let at = paths.indexOf(" "); at >= 0; at = paths.indexOf(" ", at + 1)) {
    const name = unprefixed(paths.slice(0, at));
    if (name === unprefixed(paths.slice(at + 1))) names.add(name);
  }
  return names;
}

/**
 * Whether the headers name one file, as the tools that apply a diff would take them: a diff whose `---` names one file
 * and whose `+++` names another moves the change to the second, whatever the card says. Copilot CLI writes a new
 * file's old side as "a/dev/null".
 */
function namesOneFile(headers: string[]): boolean {
  const sides = headers.filter((line) => /^(?:---|\+\+\+) /.test(line));
  const names = sides.map(sideName).filter((name) => !NO_FILE.has(name));
  if (sides.length > 0 && names.length === 0) return false;
  const index = headers.find((line) => line.startsWith("Index: "));
  if (index !== undefined) names.push(unprefixed(index.slice("Index: ".length)));
  const git = headers.find((line) => line.startsWith("diff --git "));
  if (git !== undefined) {
    const both = gitNames(git.slice("diff --git ".length));
    if (both.size !== 1) return false;
    names.push(...both);
  }
  return new Set(names).size <= 1 && !names.includes("");
}

/** Whether "\ No newline at end of file" may follow a line of this kind, with so many lines of the hunk left. */
function endsItsSide(kind: DiffLine["kind"], oldLeft: number, newLeft: number): boolean {
  if (kind === "del") return oldLeft === 0;
  if (kind === "add") return newLeft === 0;
  return oldLeft === 0 && newLeft === 0;
}

/**
 * The lines of a diff's hunks. Each hunk is read only as far as its header counts: past them the text is the diff's
 * own again, where a second file's headers and lines would pass for lines of the first. Reading stops at the first
 * line that has no place there.
 */
function readHunks(lines: string[]): Edit {
  const diff: DiffLine[] = [];
  let [oldLeft, newLeft] = [0, 0];
  let noteMayFollow = false;
  // A file has nothing past the line that ends it without a line break, so no hunk may come after that.
  let fileEnded = false;
  for (const line of lines) {
    if (line.startsWith("\\")) {
      // "\ No newline at end of file", in the language of whoever wrote it, takes away the line break of the line
      // before it, which must then be the last of its side: else it joins that line to the next.
      if (!noteMayFollow) return unread(diff);
      noteMayFollow = false;
      fileEnded = true;
      continue;
    }
    noteMayFollow = false;
    if (oldLeft > 0 || newLeft > 0) {
      const kind = PATCH_SIGNS[line.slice(0, 1)];
      oldLeft -= kind === "add" ? 0 : 1;
      newLeft -= kind === "del" ? 0 : 1;
      if (!kind || oldLeft < 0 || newLeft < 0) return unread(diff);
      diff.push({ kind, text: line.slice(1) });
      noteMayFollow = endsItsSide(kind, oldLeft, newLeft);
      continue;
    }
    const hunk = HUNK_HEADER.exec(line);
    if (hunk && !fileEnded) [oldLeft, newLeft] = [Number(hunk[1] ?? 1), Number(hunk[2] ?? 1)];
    else if (line !== "") return unread(diff);
  }
  return { diff, whole: oldLeft === 0 && newLeft === 0 };
}

/**
 * A unified diff of one file, read whole or known not to be. One that changes no line is not whole either: its tool
 * asks to write, and what it writes is what this diff cannot show (a binary file's content, say).
 */
function readPatch(patch: string): Edit {
  const lines = splitLines(patch);
  const first = lines.findIndex((line) => line.startsWith("@@"));
  const headers = lines.slice(0, Math.max(first, 0)).filter((line) => line !== "");
  if (first < 0 || !FILE_HEADERS.test(headers.map((line) => `${line}\n`).join("")) || !namesOneFile(headers)) {
    return unread();
  }
  const read = readHunks(lines.slice(first));
  return read.diff.some(({ kind }) => kind !== "same") ? read : unread(read.diff);
}

/** Copilot CLI asks to write a file, new or not, as its "edit" with the change as one unified diff. */
export const isPatchEdit = (tool: string, input: Fields) => tool === "edit" && typeof input.diff === "string";

function diffOfTool(tool: string, input: Fields): DiffLine[] {
  if (tool === "Write") return lineDiff("", asText(input.content));
  if (tool === "Edit") return diffOfEdits([input]);
  if (tool === "MultiEdit") return diffOfEdits(asList(input.edits).map(asFields));
  // Copilot CLI's and OpenCode's own tools, as they report them once they have run. The helper gives OpenCode's
  // camelCase texts their snake_case names.
  if (tool === "create") return lineDiff("", asText(input.file_text));
  if (tool === "write") return lineDiff("", asText(input.content));
  if (tool === "edit") {
    const [before, after] = "old_str" in input ? [input.old_str, input.new_str] : [input.old_string, input.new_string];
    return diffOfEdits([{ old_string: before, new_string: after }]);
  }
  // Gemini CLI's.
  if (tool === "write_file") return lineDiff("", asText(input.content));
  if (tool === "replace") return diffOfEdits([input]);
  return [];
}

/** What the tool changes; no lines for a tool that does not say. */
export function readEdit(tool: string, input: Fields): Edit {
  if (isPatchEdit(tool, input)) return readPatch(asText(input.diff));
  return { diff: diffOfTool(tool, input), whole: true };
}

export const editDiff = (tool: string, input: Fields) => readEdit(tool, input).diff;

export const countLines = (diff: DiffLine[], kind: DiffLine["kind"]) =>
  diff.filter((line) => line.kind === kind).length;

/** The changed lines, each with its two neighbours. */
export function changedWithContext(diff: DiffLine[]): DiffLine[] {
  const changed = (index: number) => (diff[index]?.kind ?? "same") !== "same";
  return diff.filter((_, index) => changed(index - 1) || changed(index) || changed(index + 1));
}
