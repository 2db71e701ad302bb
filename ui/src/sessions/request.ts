// A permission request or a question, as the cards and the phones show it.

import type { Decision, HookMessage } from "../bridge/index.ts";
import { asFields, asList, asText, type Fields } from "../store/index.ts";
import { cutText } from "../texts/index.ts";
import { toolPath } from "./activity.ts";
import { isClaude } from "./agents.ts";
import { codexPatchOf, type FileAction, isCodexPatch, namesEachFileOnce, type Patch } from "./codex-patch.ts";
import { isPatchEdit, readEdit } from "./edits.ts";
import { arrivedCut, firstText } from "./fields.ts";
import { countLines, type DiffLine, type Edit } from "./line-diff.ts";
import { landedPath } from "./paths.ts";
import { type Question, readQuestions } from "./questions.ts";
import { commandOf, MAX_COMMAND_CHARS, type RiskVerdict, toolRisk } from "./risk/index.ts";
import type { AgentSession } from "./session.ts";

export type RequestKind = "question" | "plan" | "command" | "edit" | "other";

export interface AlwaysRule {
  rules: string[];
  /** Where the agent keeps them; may be empty or unknown to us. */
  destination: string;
}

/** One file that an edit changes, as its card shows it under its own heading. */
export interface ChangedFile {
  path: string;
  action: FileAction;
  /** Where a moved file goes; empty otherwise. */
  to: string;
  diff: DiffLine[];
  added: number;
  removed: number;
}

export interface ApprovalRequest {
  id: string;
  sessionKey: string;
  agent: string;
  project: string;
  tool: string;
  kind: RequestKind;
  /** The first question, the plan, the command, the path, the address, or else the whole input as JSON. */
  subject: string;
  /** All the lines that an edit changes, of every file in turn. */
  diff: DiffLine[];
  added: number;
  removed: number;
  /** What an edit changes, file by file: one file for every agent but Codex, whose patch may name several. */
  files: ChangedFile[];
  verdict: RiskVerdict;
  always: AlwaysRule | null;
  /** Not all of it can be shown, so it may be denied here but never approved. */
  cut: boolean;
  /** Cut because its diff, which came whole, cannot be read as the change of one file. */
  unclear: boolean;
  questions: Question[];
  arrivedAt: number;
  /** How long it may stay pending, in milliseconds. */
  lasts: number;
}

export const REQUEST_LIFE = 110_000;

// The hook helper bounds each text, but not how many there are. Drawing more than this would stall the page.
const MAX_SUBJECT_CHARS = 20_000;
const MAX_DIFF_LINES = 4000;

const LINE_EDITING_TOOLS = new Set(["Edit", "MultiEdit", "Write"]);

/** A tool whose card shows the lines that it writes. */
const changesLines = (tool: string, input: Fields) => LINE_EDITING_TOOLS.has(tool) || isPatchEdit(tool, input);

export const toolOf = (message: HookMessage) => asText(message.tool_name) || "Tool";

function requestSubject(tool: string, input: Fields): { kind: RequestKind; subject: string } {
  if (tool === "ExitPlanMode") return { kind: "plan", subject: firstText(input, "plan") };
  // Its patch, though it comes as a command, writes files: the first that it names stands for them.
  if (isCodexPatch(tool, input)) return { kind: "edit", subject: codexPatchOf(input).names[0] ?? "" };
  const path = toolPath(input);
  // Shown as what it writes, and where, whatever else its input holds: a command beside it would take the place of its
  // lines on the card, and it would still write them. Without a path the subject stays empty, and it cannot be approved.
  if (changesLines(tool, input)) return { kind: "edit", subject: path };
  const command = commandOf(input);
  if (command.trim()) return { kind: "command", subject: command };
  if (path) return { kind: tool === "NotebookEdit" ? "edit" : "other", subject: path };
  const json = () => (Object.keys(input).length > 0 ? JSON.stringify(input) : "");
  return { kind: "other", subject: firstText(input, "url", "query", "pattern") || json() };
}

/** `requestSubject`, shortened to what a card can show. */
export function shownSubject(tool: string, input: Fields): { kind: RequestKind; subject: string; cut: boolean } {
  const { kind, subject } = requestSubject(tool, input);
  const limit = kind === "command" ? MAX_COMMAND_CHARS : MAX_SUBJECT_CHARS;
  const cut = subject.length > limit;
  return { kind, subject: cut ? `${cutText(subject, limit)}…` : subject, cut };
}

/** A rule that was cut on its way is not offered: the agent would keep the whole of it. */
function readAlways(message: HookMessage): AlwaysRule | null {
  const always = asFields(message.quillet_always);
  const rules = asList(always.rules).map(asText);
  return rules.length > 0 && !rules.some(arrivedCut) ? { rules, destination: asText(always.destination) } : null;
}

const RISK_ORDER: RiskVerdict["risk"][] = ["low", "check", "high"];

/** Each name judged as the edit of that file alone; the riskiest, or the first of the riskiest, speaks for all. */
function patchRisk(tool: string, { names }: Patch, folder: string): RiskVerdict {
  const verdicts = names.map((path) => toolRisk(tool, { path }, folder));
  const rank = ({ risk }: RiskVerdict) => RISK_ORDER.indexOf(risk);
  return verdicts.reduce((worst, each) => (rank(each) > rank(worst) ? each : worst), toolRisk(tool, {}, folder));
}

function judge(tool: string, input: Fields, folder: string, cut: boolean, patch: Patch | null): RiskVerdict {
  const verdict = patch ? patchRisk(tool, patch, folder) : toolRisk(tool, input, folder);
  // Nothing is known about the part that is missing.
  return cut && verdict.risk === "low" ? { risk: "check", reason: "runs" } : verdict;
}

/** All the lines of a patch, read whole only when it names each file once, wherever its names land. */
function patchEdit({ files, whole, names }: Patch, folder: string): Edit {
  return { diff: files.flatMap((file) => file.diff), whole: whole && namesEachFileOnce(names, folder) };
}

/**
 * The patch as it lands. Codex applies one that its shell runs in the shell's folder, which may be another than the
 * request's: its names are then given whole, as where they land. One seen to start in two folders is not read whole.
 */
function placedPatch(input: Fields, session: AgentSession, folder: string): Patch {
  const patch = codexPatchOf(input);
  const start = session.patchFolders.get(commandOf(input));
  if (start === undefined || start === folder) return patch;
  if (start === null) return { ...patch, whole: false };
  const placed = (name: string) => (name === "" ? name : (landedPath(name, start) ?? name));
  return {
    files: patch.files.map((file) => ({ ...file, path: placed(file.path), to: placed(file.to) })),
    whole: patch.whole,
    names: patch.names.map(placed),
  };
}

/** The files with their counts, and with no more lines, all of them together, than a card draws. */
function shownFiles(files: Omit<ChangedFile, "added" | "removed">[]): ChangedFile[] {
  let linesLeft = MAX_DIFF_LINES;
  return files.map((file) => {
    const diff = file.diff.slice(0, linesLeft);
    linesLeft -= diff.length;
    return { ...file, diff, added: countLines(file.diff, "add"), removed: countLines(file.diff, "del") };
  });
}

/** Null for a question that cannot be answered here. */
export function readRequest(message: HookMessage, session: AgentSession, now: number): ApprovalRequest | null {
  const tool = toolOf(message);
  const input = asFields(message.tool_input);
  const asks = tool === "AskUserQuestion";
  // The other agents' replies have no form for an answer.
  const questions = asks && isClaude(session.agent) ? readQuestions(input) : [];
  const [first] = questions;
  if (asks && !first) return null;

  const shown = first ? { kind: "question" as const, subject: first.question, cut: false } : shownSubject(tool, input);
  const folder = "cwd" in message ? asText(message.cwd) : session.cwd;
  const patch = isCodexPatch(tool, input) ? placedPatch(input, session, folder) : null;
  const read = patch ? patchEdit(patch, folder) : readEdit(tool, input, folder);
  const { diff } = read;
  // Lines that go to no named file say nothing of where they go.
  const whole = read.whole && (shown.kind !== "edit" || shown.subject !== "");
  const cutOnItsWay = message.quillet_cut === true;
  const cut = cutOnItsWay || shown.cut || diff.length > MAX_DIFF_LINES || !whole;
  return {
    id: asText(message.request_id),
    sessionKey: session.key,
    agent: session.agent,
    project: session.project,
    tool,
    kind: shown.kind,
    subject: shown.subject,
    diff: diff.slice(0, MAX_DIFF_LINES),
    added: countLines(diff, "add"),
    removed: countLines(diff, "del"),
    files:
      shown.kind !== "edit"
        ? []
        : shownFiles(patch?.files ?? [{ path: shown.subject, action: "update", to: "", diff }]),
    verdict: asks || shown.kind === "plan" ? { risk: "low", reason: "reads" } : judge(tool, input, folder, cut, patch),
    always: readAlways(message),
    cut,
    // A diff that was cut on its way ends short, whatever it held: its length is what the card tells of.
    unclear: !whole && !cutOnItsWay,
    questions,
    arrivedAt: now,
    lasts: REQUEST_LIFE,
  };
}

/**
 * The path of the file that an edit changes, or of the first of them, as it lands: a Codex patch applied in another
 * folder than the request's names its files there. The subject keeps the name as the request gave it.
 */
export const editedPath = ({ files, subject }: ApprovalRequest) => files[0]?.path ?? subject;

/** Whether the request may be decided this way at all, by whomever. */
export function permits({ kind, cut, always, verdict }: ApprovalRequest, decision: Decision): boolean {
  if (kind === "question") return false;
  if (decision === "always") return !cut && always !== null && verdict.risk !== "high";
  return decision === "deny" || !cut;
}
