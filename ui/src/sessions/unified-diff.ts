// A unified diff of one file, as git, `diff -u` and the agents write it, read whole only as the tools that apply it
// would read it.

import { type DiffLine, type Edit, splitLines } from "./line-diff.ts";
import { slashed } from "./paths.ts";

const PATCH_SIGNS: Record<string, DiffLine["kind"]> = { " ": "same", "": "same", "-": "del", "+": "add" };
/** Where a hunk starts on each side, and its counts of lines, each 1 when left out; a heading may follow. */
const HUNK_HEADER = /^@@ -(\d+)(?:,(\d+))? \+(\d+)(?:,(\d+))? @@(?: .*)?$/;
/**
 * What may stand before the first hunk, a line each: the headers of one file as git and `diff -u` write them (Copilot
 * CLI says "create file mode" for git's "new file mode"; OpenCode puts "Index:" and a row of "=" before `---`). A
 * rename, a copy or any mode but a plain file's is refused: it changes what no line shows, or makes the lines a link,
 * a program or a folder.
 */
const FILE_HEADERS = new RegExp(
  [
    String.raw`^(?:Index: .*\n=+\n)?`,
    String.raw`(?:diff .*\n)?`,
    String.raw`(?:(?:index [0-9a-f]+\.\.[0-9a-f]+(?: 100644)?|(?:new|deleted|create) file mode 100644)\n)*`,
    String.raw`(?:--- .*\n\+\+\+ .*\n)?$`,
  ].join(""),
);

const unread = (diff: DiffLine[] = []): Edit => ({ diff, whole: false });

/** The file that an edit names, and the folder that its agent works in. */
export interface EditPlace {
  file: string;
  folder: string;
}

/** What a diff does to its file. */
type Change = "changes" | "creates" | "deletes";

/** The only name that stands for no file: the old side of a new one, or the new side of one that is deleted. */
const NO_FILE = "/dev/null";
/** What `diff -u` writes after a tab in a `---` or `+++` header: the file's time. */
const FILE_TIME = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(?:\.\d+)? [+-]\d{4}$/;

/**
 * The name of a `---` or `+++` header. A tab may stand in it only before the file's time, or at its end, where git puts
 * one after a name with a space; anywhere else the name goes on past it, and no other file is the edit's.
 */
function sideName(header: string): string | null {
  const [name = "", time, ...more] = header.slice(4).split("\t");
  return time === undefined || (more.length === 0 && (time === "" || FILE_TIME.test(time))) ? name : null;
}

const isWindowsPath = (path: string) => /^[A-Za-z]:[\\/]/.test(path);
/** A Windows path with "/" between its parts and its drive letter in small case, so that every spelling compares. */
const windowsSpelling = (path: string) => slashed(path).replace(/^[A-Z]:/, (drive) => drive.toLowerCase());

/** The names by which a diff's headers give a file, and how a name in them reads as one of those. */
interface FileNames {
  names: Set<string>;
  read: (name: string) => string;
}

/**
 * The names of the edit's file as the tools that apply a diff read the headers: a name less its first part ("a/", "b/",
 * or the root of a whole path) is the file's whole path, that path less its root (as Copilot CLI writes it, after
 * "a/"), or its path from the folder on.
 */
function fileNames({ file, folder }: EditPlace): FileNames {
  const windows = isWindowsPath(file);
  const spelt = windows ? windowsSpelling : (path: string) => path;
  const path = spelt(file);
  const names = new Set([path, path.replace(windows ? /^[a-z]:\// : /^\//, "")]);
  const prefix = spelt(folder).replace(/\/*$/, "/");
  const start = path.slice(0, prefix.length);
  if (folder !== "" && (windows ? start.toLowerCase() === prefix.toLowerCase() : start === prefix)) {
    names.add(path.slice(prefix.length));
  }
  names.delete("");
  const lessFirstPart = (name: string) => name.slice(name.indexOf("/") + 1);
  // Spelt again once the first part is off, for a drive letter that stood after it.
  return { names, read: (name) => spelt(lessFirstPart(spelt(name))) };
}

/** The one name that `diff --git`'s two paths both give, split at one of their spaces; none when they never agree. */
function gitName(paths: string, { read }: FileNames): string | null {
  const names = new Set<string>();
  for (let at = paths.indexOf(" "); at >= 0; at = paths.indexOf(" ", at + 1)) {
    const name = read(paths.slice(0, at));
    if (name === read(paths.slice(at + 1))) names.add(name);
  }
  return names.size === 1 ? ([...names][0] ?? null) : null;
}

/**
 * What the diff does to the edit's file, when every name in its headers is that file as the tools that apply a diff
 * would take it; null when one names another, which they would write in its place. Only "/dev/null" stands for no
 * file, but for the old side of a new file, which Copilot CLI writes as "a/dev/null". Under `diff --git`, git takes it
 * so only beside the mode of a new or a deleted file, and for a file "dev/null" elsewhere: it would move the edit's
 * file there, or move one of that name onto it.
 */
function namedChange(headers: string[], place: EditPlace): Change | null {
  const file = fileNames(place);
  const creates = headers.some((line) => /^(?:new|create) file mode /.test(line));
  const deletes = headers.some((line) => line.startsWith("deleted file mode "));
  const git = headers.find((line) => line.startsWith("diff --git "));
  const from = headers.find((line) => line.startsWith("--- "));
  const to = headers.find((line) => line.startsWith("+++ "));
  let change: Change = "changes";
  const names: string[] = [];
  if (from !== undefined && to !== undefined) {
    const [oldName, newName] = [sideName(from), sideName(to)];
    if (oldName === null || newName === null) return null;
    const fromNothing = oldName === NO_FILE || (creates && oldName === "a/dev/null");
    const toNothing = newName === NO_FILE;
    if (fromNothing && toNothing) return null;
    if (git !== undefined && ((fromNothing && !creates) || (toNothing && !deletes))) return null;
    if (fromNothing) change = "creates";
    else names.push(oldName);
    if (toNothing) change = "deletes";
    else names.push(newName);
  }
  if ((creates && change !== "creates") || (deletes && change !== "deletes")) return null;
  const index = headers.find((line) => line.startsWith("Index: "));
  if (index !== undefined) names.push(index.slice("Index: ".length));
  const written = names.map(file.read);
  if (git !== undefined) written.push(gitName(git.slice("diff --git ".length), file) ?? "");
  const tabbed = [index, git].some((line) => line?.includes("\t"));
  return !tabbed && written.every((name) => file.names.has(name)) ? change : null;
}

/** Whether "\ No newline at end of file" may follow a line of this kind, with so many lines of the hunk left. */
function endsItsSide(kind: DiffLine["kind"], oldLeft: number, newLeft: number): boolean {
  if (kind === "del") return oldLeft === 0;
  if (kind === "add") return newLeft === 0;
  return oldLeft === 0 && newLeft === 0;
}

interface Hunk {
  oldStart: number;
  oldCount: number;
  newStart: number;
  newCount: number;
}

function hunkOf(line: string): Hunk | null {
  const header = HUNK_HEADER.exec(line);
  const at = (group: number) => Number(header?.[group] ?? 1);
  return header ? { oldStart: at(1), oldCount: at(2), newStart: at(3), newCount: at(4) } : null;
}

/** The line after a hunk on one side; one that takes no line stands after its start. */
const past = (start: number, count: number) => start + Math.max(count, 1);

/**
 * Whether a hunk may come after another: further down the file on both sides, without touching the same lines. Hunks
 * out of that order are applied in another order, or refused, by the tools that apply a diff.
 */
function follows(hunk: Hunk, before: Hunk | undefined, change: Change): boolean {
  // A deleted file's hunks take away all its lines, one after the other from the first.
  if (change === "deletes") return hunk.oldStart === (before ? before.oldStart + before.oldCount : 1);
  return (
    !before ||
    (hunk.oldStart >= past(before.oldStart, before.oldCount) && hunk.newStart >= past(before.newStart, before.newCount))
  );
}

/** The kinds of line that a hunk may hold: a new file has no old line, and a deleted one no new line. */
const allowed = (kind: DiffLine["kind"], change: Change) =>
  change === "changes" || kind === (change === "creates" ? "add" : "del");

/**
 * The lines of a diff's hunks. Each hunk is read only as far as its header counts: past them the text is the diff's
 * own again, where a second file's headers and lines would pass for lines of the first. Reading stops at the first
 * line that has no place there.
 */
function readHunks(lines: string[], change: Change): Edit {
  const diff: DiffLine[] = [];
  let [oldLeft, newLeft] = [0, 0];
  let noteMayFollow = false;
  // A file has nothing past the line that ends it without a line break, so no hunk may come after that.
  let fileEnded = false;
  let last: Hunk | undefined;
  for (const [at, line] of lines.entries()) {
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
      if (!kind || oldLeft < 0 || newLeft < 0 || !allowed(kind, change)) return unread(diff);
      diff.push({ kind, text: line.slice(1) });
      noteMayFollow = endsItsSide(kind, oldLeft, newLeft);
      continue;
    }
    // Only the diff's last line may be blank: git takes a blank line for the end of the diff, and refuses what follows.
    if (line === "" && at === lines.length - 1) break;
    const hunk = fileEnded ? null : hunkOf(line);
    if (!hunk || !follows(hunk, last, change)) return unread(diff);
    [last, oldLeft, newLeft] = [hunk, hunk.oldCount, hunk.newCount];
  }
  return { diff, whole: oldLeft === 0 && newLeft === 0 };
}

/**
 * A unified diff of the edit's file, read whole or known not to be. One that changes no line is not whole either: its
 * tool asks to write, and what it writes is what this diff cannot show (a binary file's content, say).
 */
export function readUnifiedDiff(patch: string, place: EditPlace): Edit {
  const lines = splitLines(patch);
  const first = lines.findIndex((line) => line.startsWith("@@"));
  const headers = lines.slice(0, Math.max(first, 0)).filter((line) => line !== "");
  const change = first < 0 ? null : namedChange(headers, place);
  if (change === null || !FILE_HEADERS.test(headers.map((line) => `${line}\n`).join(""))) return unread();
  const read = readHunks(lines.slice(first), change);
  return read.diff.some(({ kind }) => kind !== "same") ? read : unread(read.diff);
}
