// How risky a command or a tool call is. A verdict only informs the user; it never answers a request.

import { asText, type Fields } from "../../store/index.ts";
import { insideFolder, windowsFile } from "../paths.ts";
import { INSTALL_PATTERN, NETWORK_PATTERN, RISK_PATTERNS, type RiskReason, SECRET_FILE_PATTERN } from "./patterns.ts";
import { onlyReads } from "./read-only.ts";

export type { RiskReason };
export type RiskLevel = "high" | "check" | "low";

/** Both are keys of the page's texts. */
export interface RiskVerdict {
  risk: RiskLevel;
  reason: RiskReason;
}

/** The patterns look at no more than this, which bounds their time. A longer command is never of low risk. */
export const MAX_COMMAND_CHARS = 4000;

const SHELL_TOOLS = new Set([
  "bash",
  "powershell",
  "shell",
  "run_command",
  "execute",
  "run_shell_command",
  "local_shell",
  "exec_command",
]);
const EDIT_TOOLS = new Set([
  "edit",
  "multiedit",
  "write",
  "notebookedit",
  "apply_patch",
  "create",
  "str_replace_editor",
]);
const READ_TOOLS = new Set(["read", "glob", "grep", "ls", "view", "notebookread"]);
const WEB_TOOLS = new Set(["webfetch", "websearch"]);

/** How bash, PowerShell and cmd continue a line. */
const CONTINUATION = /[\\`^]\r?\n/g;

const tidy = (text: string) => text.replace(/[ \t]+/g, " ").trim();

/** The input's command, which some agents give as a list of words. The cards show the very text that is judged. */
export function commandOf({ command }: Fields): string {
  if (!Array.isArray(command)) return asText(command);
  return command.map((word) => (typeof word === "string" ? word : JSON.stringify(word))).join(" ");
}

export function commandRisk(command: string): RiskVerdict {
  const start = command.slice(0, MAX_COMMAND_CHARS);
  const text = tidy(start.replace(CONTINUATION, " "));
  const danger = RISK_PATTERNS.find(([, pattern]) => pattern.test(text));
  if (danger) return { risk: "high", reason: danger[0] };
  if (SECRET_FILE_PATTERN.test(text)) return { risk: "high", reason: "secrets" };
  if (INSTALL_PATTERN.test(text)) return { risk: "check", reason: "installs" };
  if (NETWORK_PATTERN.test(text)) return { risk: "check", reason: "network" };
  // What continues a line in one shell ends it in another, so both readings must be harmless.
  const reads = start === command && onlyReads(text) && onlyReads(tidy(start));
  return reads ? { risk: "low", reason: "reads" } : { risk: "check", reason: "runs" };
}

export function toolRisk(tool: string, input: Fields, folder: string): RiskVerdict {
  const name = tool.toLowerCase();
  const command = commandOf(input);
  if (SHELL_TOOLS.has(name)) return commandRisk(command);
  if (command && !EDIT_TOOLS.has(name)) {
    // What another tool does with the rest of its input, say a list of arguments, is not known.
    const verdict = commandRisk(command);
    return verdict.risk === "low" ? { risk: "check", reason: "runs" } : verdict;
  }

  const path = asText(input.file_path) || asText(input.path) || asText(input.notebook_path);
  if (SECRET_FILE_PATTERN.test(path) || SECRET_FILE_PATTERN.test(windowsFile(path))) {
    return { risk: "high", reason: "secrets" };
  }
  const outside = path !== "" && !insideFolder(path, folder);
  if (EDIT_TOOLS.has(name)) return outside ? { risk: "high", reason: "outside" } : { risk: "check", reason: "edits" };
  if (READ_TOOLS.has(name)) return outside ? { risk: "check", reason: "outside" } : { risk: "low", reason: "reads" };
  return { risk: "check", reason: WEB_TOOLS.has(name) ? "network" : "runs" };
}
