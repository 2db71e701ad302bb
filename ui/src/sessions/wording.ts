// A request in words, the same on the island and on a phone.

import { type TextKey, t } from "../texts/index.ts";
import { toolLabel } from "./activity.ts";
import { agentInfo } from "./agents.ts";
import type { ApprovalRequest, RequestKind } from "./request.ts";

const ASK_LINES = {
  command: "wantsCommand",
  edit: "wantsEdit",
  plan: "wantsPlan",
  question: "asks",
  other: "wantsTool",
} as const satisfies Record<RequestKind, TextKey>;

/** Characters that take no room, pass for a space, or turn the text around them back to front. */
const UNSEEN = /(?![\t\n ]|\r\n)[\p{Cc}\p{Cf}\p{Z}\p{Default_Ignorable_Code_Point}]/gu;

/** "Claude Code wants to run a command" and its like. */
export function askLine({ kind, agent, tool, files }: ApprovalRequest): string {
  const values = { agent: agentInfo(agent).name, tool: toolLabel(tool), n: files.length };
  return t(kind === "edit" && files.length > 1 ? "wantsEdits" : ASK_LINES[kind], values);
}

/** Spells out every character that would make a command or a path look like another. */
export const revealUnseen = (text: string) =>
  text.replace(UNSEEN, (unseen) => `‹U+${unseen.codePointAt(0)?.toString(16).toUpperCase().padStart(4, "0")}›`);
