// A pending request in the three forms in which a phone gets it: a notification, a card, and part of an app's state.

import {
  type ApprovalRequest,
  agentInfo,
  askLine,
  changedWithContext,
  editedPath,
  relativePath,
  revealUnseen,
  type Sessions,
} from "../sessions/index.ts";
import { cutText, language, t } from "../texts/index.ts";

const NOTE_SUBJECT_CHARS = 260;
const CARD_CHARS = 20_000;
const CARD_DIFF_LINES = 500;
const STATE_BUDGET_BYTES = 180_000;
const REDUCED_SUBJECT_CHARS = 400;

export const jsonBytes = (value: unknown) => new TextEncoder().encode(JSON.stringify(value)).length;

export const abridged = (text: string, limit: number) => (text.length > limit ? `${cutText(text, limit)}…` : text);

/** As on the island, a command or a path hides none of its characters. Prose stays as it is. */
const revealed = (request: ApprovalRequest, text = request.kind === "edit" ? editedPath(request) : request.subject) =>
  request.kind === "plan" || request.kind === "question" ? text : revealUnseen(text);

/** A phone shows an edit as the lines of one file that it changes in place; any other goes to it as cut. */
const oneFileInPlace = ({ kind, files }: ApprovalRequest) =>
  kind !== "edit" || (files.length === 1 && files.every(({ action }) => action === "add" || action === "update"));

function contents(request: ApprovalRequest, sessions: Sessions) {
  const path = request.kind === "edit" ? relativePath(editedPath(request), sessions.sessionOf(request).cwd) : undefined;
  const subject = revealed(request, path);
  const diff = changedWithContext(request.diff).map(({ kind, text }) => [kind, revealUnseen(text)] as const);
  const diffChars = diff.reduce((sum, [, text]) => sum + text.length, 0);
  const tooMuch = subject.length > CARD_CHARS || diff.length > CARD_DIFF_LINES || diffChars > CARD_CHARS;
  const cut = request.cut || tooMuch || !oneFileInPlace(request);
  return { subject: cutText(subject, CARD_CHARS), diff: cut ? [] : diff, cut };
}

/** `easy` lets the phone approve from the notification itself, which must then show all there is to know. */
export function askNote(request: ApprovalRequest) {
  const { kind, cut, verdict } = request;
  const subject = revealed(request);
  const whole = subject.length <= NOTE_SUBJECT_CHARS && !cut;
  return {
    title: request.project,
    body: `${askLine(request)}\n${abridged(subject, NOTE_SUBJECT_CHARS)}`,
    no: kind === "question" ? "" : t(kind === "plan" ? "keepPlanning" : "deny"),
    yes: t("approve"),
    open: t("review"),
    easy: whole && verdict.risk === "low" && (kind === "command" || kind === "other"),
    failed: t("phoneFailed"),
    lang: language(),
  };
}

export function askCard(request: ApprovalRequest, sessions: Sessions) {
  const { subject, diff, cut } = contents(request, sessions);
  const { risk, reason } = request.verdict;
  return {
    project: request.project,
    ask: askLine(request),
    kind: request.kind,
    subject,
    diff,
    risk,
    riskWord: t(risk),
    reason: t(reason),
    cut,
    questions: request.questions,
    at: request.arrivedAt,
  };
}

function appRequest(request: ApprovalRequest, sessions: Sessions) {
  const { subject, diff, cut } = contents(request, sessions);
  const { name, mark } = agentInfo(request.agent);
  return {
    id: request.id,
    agent: name,
    mark,
    project: request.project,
    kind: request.kind,
    tool: request.tool,
    subject,
    diff,
    added: request.added,
    removed: request.removed,
    risk: request.verdict.risk,
    reason: request.verdict.reason,
    cut,
    questions: request.questions,
    at: request.arrivedAt,
    until: request.arrivedAt + request.lasts,
  };
}

/** All pending requests. They share one message of the line, so one that no longer fits goes as a cut one. */
export function appRequests(sessions: Sessions) {
  let budget = STATE_BUDGET_BYTES;
  return sessions.requests.map((request) => {
    let sent = appRequest(request, sessions);
    if (jsonBytes(sent) > budget) {
      sent = { ...sent, subject: cutText(sent.subject, REDUCED_SUBJECT_CHARS), diff: [], cut: true, questions: [] };
    }
    budget -= jsonBytes(sent);
    return sent;
  });
}
