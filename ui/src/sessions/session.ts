// One agent session and how its turns begin and end.

import type { Fields } from "../store/index.ts";
import type { Activity } from "./activity.ts";
import { codexPatchOf, isCodexPatch } from "./codex-patch.ts";
import { editDiff } from "./edits.ts";
import { firstText } from "./fields.ts";
import { countLines } from "./line-diff.ts";
import { commandOf } from "./risk/index.ts";

export type SessionState = "idle" | "working" | "done" | "error";

export interface AgentSession {
  key: string;
  /** The agent's own id of the session; empty when it names none. */
  id: string;
  /** Empty for Claude Code. */
  agent: string;
  project: string;
  /** The first folder that the session named. */
  cwd: string;
  state: SessionState;
  activity: Activity;
  /** When the current turn began. */
  startedAt: number;
  /** 0 while the turn has not ended. */
  endedAt: number;
  /** The files changed in the current turn, in lower case. */
  files: Set<string>;
  added: number;
  removed: number;
  /** The agent has quit; the record stays to show what it did. */
  closed: boolean;
  /**
   * The folder that each Codex patch of the turn, by its text, was reported to start in: Codex applies a patch that its
   * shell runs in the shell's folder, which the patch's request does not name. Null for a patch seen to start in two.
   */
  patchFolders: Map<string, string | null>;
}

export const newSession = (key: string, id: string, agent: string, now: number): AgentSession => ({
  key,
  id,
  agent,
  project: "",
  cwd: "",
  state: "idle",
  activity: { kind: "start", text: "" },
  startedAt: now,
  endedAt: 0,
  files: new Set(),
  added: 0,
  removed: 0,
  closed: false,
  patchFolders: new Map(),
});

/** Sets the session working and keeps what it has changed so far. */
export function resumeTurn(session: AgentSession, now: number): void {
  session.state = "working";
  session.startedAt = now;
  session.endedAt = 0;
}

export function beginTurn(session: AgentSession, now: number): void {
  resumeTurn(session, now);
  session.files.clear();
  session.patchFolders.clear();
  session.added = 0;
  session.removed = 0;
}

export function beginWork(session: AgentSession, now: number): void {
  if (session.state !== "working") beginTurn(session, now);
}

export function endTurn(session: AgentSession, state: SessionState, now: number): void {
  session.state = state;
  session.endedAt = now;
}

/** A patch is asked for right after its start: a turn keeps no more starts than these, the latest. */
const MAX_PATCH_STARTS = 16;

/** Keeps the folder that a Codex patch is reported to start in. */
export function notePatchStart(session: AgentSession, tool: string, input: Fields, folder: string): void {
  if (!isCodexPatch(tool, input) || folder === "") return;
  const starts = session.patchFolders;
  const command = commandOf(input);
  const known = starts.get(command);
  starts.delete(command);
  starts.set(command, known === undefined || known === folder ? folder : null);
  for (const oldest of starts.keys()) {
    if (starts.size <= MAX_PATCH_STARTS) break;
    starts.delete(oldest);
  }
}

/** A patch that could not be read whole, say one cut on its way, is not counted at all. */
function countPatch(session: AgentSession, input: Fields): void {
  const { files, whole } = codexPatchOf(input);
  if (!whole) return;
  for (const { path, diff } of files) {
    session.files.add(path.toLowerCase());
    session.added += countLines(diff, "add");
    session.removed += countLines(diff, "del");
  }
}

export function countEdit(session: AgentSession, tool: string, input: Fields): void {
  if (isCodexPatch(tool, input)) {
    countPatch(session, input);
    return;
  }
  const diff = editDiff(tool, input);
  const path = firstText(input, "file_path", "path");
  if (diff.length === 0 || !path) return;
  session.files.add(path.toLowerCase());
  session.added += countLines(diff, "add");
  session.removed += countLines(diff, "del");
}
