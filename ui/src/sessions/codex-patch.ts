// Codex's patches: which files one adds, changes, deletes or moves, and the lines that it writes in each.
//
// Codex applies a patch of its own form, not a unified diff:
//
//   *** Begin Patch
//   *** Add File: new.txt
//   +hello
//   *** Update File: notes.txt
//   *** Move to: docs/notes.txt
//   @@ an optional line that the change follows
//    one
//   -two
//   +2
//   *** End of File
//   *** Delete File: old.txt
//   *** End Patch
//
// A patch is read whole only when every line has its place in that form. Anything else may be read by Codex in a way
// that the card would not show, so such a patch can be denied but never approved.

import type { Fields } from "../store/index.ts";
import type { DiffLine } from "./line-diff.ts";
import { fileKey } from "./paths.ts";
import { commandOf } from "./risk/index.ts";

export type FileAction = "add" | "update" | "delete" | "move";

export interface PatchFile {
  path: string;
  action: FileAction;
  /** Where a moved file goes; empty for every other action. */
  to: string;
  diff: DiffLine[];
}

export interface Patch {
  /** The files as far as they could be read, in the patch's order. */
  files: PatchFile[];
  /** False when some of it has no place in the form, or names a file in a way that cannot be trusted. */
  whole: boolean;
  /**
   * The names of the files, a moved file's new one after it. Of a patch not read whole, every name given after a
   * header wherever it stands: what it may touch is judged by all of them, since Codex may read further than this.
   */
  names: string[];
}

/** Codex asks to apply a patch as this tool, whether its model called the tool or ran it through the shell. */
export const isCodexPatch = (tool: string, input: Fields) => tool === "apply_patch" && commandOf(input) !== "";

export const codexPatchOf = (input: Fields) => readCodexPatch(commandOf(input));

const BEGIN = "*** Begin Patch";
const END = "*** End Patch";
const END_OF_FILE = "*** End of File";
const HEADERS = { add: "*** Add File: ", update: "*** Update File: ", delete: "*** Delete File: " } as const;
const MOVE_TO = "*** Move to: ";
const NAMING = [...Object.values(HEADERS), MOVE_TO];

const CHUNK_SIGNS: Record<string, DiffLine["kind"]> = { " ": "same", "-": "del", "+": "add" };

/**
 * A name that a file may have as it stands. Spaces at either end may be taken away by whoever reads it, and a
 * control character has no place in a Windows file name.
 */
const trustedName = (name: string) => name !== "" && name.trim() === name && !/\p{Cc}/u.test(name);

/** Every name given after a header, also where a line has spaces before it or stands outside the patch's form. */
function namesIn(lines: string[]): string[] {
  return lines.flatMap((line) => {
    const start = line.trimStart();
    const header = NAMING.find((each) => start.startsWith(each));
    return header === undefined ? [] : [start.slice(header.length)];
  });
}

/** The lines of one patch, with a cursor; `take` gives the rest of the next line when it begins with the prefix. */
class Lines {
  at = 0;
  constructor(readonly lines: string[]) {}

  get next(): string | undefined {
    return this.lines[this.at];
  }

  take(prefix: string): string | undefined {
    const line = this.next;
    if (line === undefined || !line.startsWith(prefix)) return undefined;
    this.at += 1;
    return line.slice(prefix.length);
  }
}

/** An added file's content: each line signed "+". */
function readAdded(lines: Lines): DiffLine[] {
  const diff: DiffLine[] = [];
  for (let text = lines.take("+"); text !== undefined; text = lines.take("+")) diff.push({ kind: "add", text });
  return diff;
}

/**
 * The chunks of a changed file, each after an "@@" line, which may name a line that it follows; the first may stand
 * without one. A chunk has at least one line, an empty line being an empty line of context, and "*** End of File"
 * ends the last. False unless there is a chunk and none is empty.
 */
function readChunks(lines: Lines, diff: DiffLine[]): boolean {
  for (let first = true; ; first = false) {
    const headed = lines.next === "@@" || lines.next?.startsWith("@@ ");
    if (headed) lines.at += 1;
    else if (!first || !CHUNK_SIGNS[lines.next?.slice(0, 1) ?? ""]) return !first;
    const start = diff.length;
    for (let line = lines.next; line !== undefined; line = lines.next) {
      const kind = line === "" ? "same" : CHUNK_SIGNS[line.slice(0, 1)];
      if (!kind) break;
      diff.push({ kind, text: line.slice(1) });
      lines.at += 1;
    }
    if (diff.length === start) return false;
    if (lines.next === END_OF_FILE) {
      lines.at += 1;
      return true;
    }
  }
}

/** One file's part of the patch, or null where the next line begins no part. */
function readFile(lines: Lines): { file: PatchFile; whole: boolean } | null {
  const added = lines.take(HEADERS.add);
  if (added !== undefined) return { file: { path: added, action: "add", to: "", diff: readAdded(lines) }, whole: true };
  const deleted = lines.take(HEADERS.delete);
  if (deleted !== undefined) return { file: { path: deleted, action: "delete", to: "", diff: [] }, whole: true };
  const path = lines.take(HEADERS.update);
  if (path === undefined) return null;
  const to = lines.take(MOVE_TO);
  const diff: DiffLine[] = [];
  // Codex refuses a change without a chunk, even one that moves the file.
  const whole = readChunks(lines, diff);
  return { file: { path, action: to === undefined ? "update" : "move", to: to ?? "", diff }, whole };
}

/** A patch as Codex gives it, read as strictly as Codex reads it, and no further than it can be read so. */
export function readCodexPatch(text: string): Patch {
  const all = text.split("\n");
  if (all.at(-1) === "") all.pop();
  const files: PatchFile[] = [];
  if (all[0] !== BEGIN) return { files, whole: false, names: namesIn(all) };

  const lines = new Lines(all.slice(1));
  let whole = true;
  while (whole && lines.next !== undefined && lines.next !== END) {
    const part = readFile(lines);
    if (!part) break;
    files.push(part.file);
    whole = part.whole;
  }
  const ended = lines.next === END && lines.at === lines.lines.length - 1;
  const named = files.flatMap(({ path, action, to }) => (action === "move" ? [path, to] : [path]));
  if (whole && ended && files.length > 0 && named.every(trustedName)) return { files, whole: true, names: named };
  return { files, whole: false, names: namesIn(all) };
}

/**
 * Whether each name lands on a file that its text tells, taken in the folder as Codex takes it, and no two of them on
 * the same one. Codex applies each part to what the one before it left, which the card, showing each against the file
 * as it is, would not tell; and a file moved onto itself, by whatever name, is written and then deleted.
 */
export function namesEachFileOnce(names: string[], folder: string): boolean {
  const keys = names.map((name) => fileKey(name, folder));
  return keys.every((key) => key !== null) && new Set(keys).size === keys.length;
}
