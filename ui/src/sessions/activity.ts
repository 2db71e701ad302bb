// What a session is doing, in a few words.

import type { Fields } from "../store/index.ts";
import { cutText } from "../texts/index.ts";
import { codexPatchOf, isCodexPatch } from "./codex-patch.ts";
import { firstText, folderName, foldSpaces } from "./fields.ts";

export type ActivityKind =
  "start" | "prompt" | "run" | "read" | "edit" | "search" | "web" | "tool" | "failed" | "answer";

export interface Activity {
  kind: ActivityKind;
  text: string;
}

const MAX_ACTIVITY_CHARS = 160;
const MAX_ANSWER_CHARS = 240;

// Gemini CLI's names stand last in each list.
const EDITING_TOOLS = new Set([
  "edit",
  "multiedit",
  "write",
  "notebookedit",
  "apply_patch",
  "create",
  "write_file",
  "replace",
]);
const READING_TOOLS = new Set(["read", "view", "notebookread", "read_file", "read_many_files"]);
const SEARCHING_TOOLS = new Set([
  "grep",
  "glob",
  "ls",
  "websearch",
  "list_directory",
  "grep_search",
  "google_web_search",
]);
/** Tools that fetch what their prompt asks for from the pages it names. */
const PROMPTED_FETCH_TOOLS = new Set(["web_fetch"]);
/** The first address in a text, up to where its host ends. */
const FIRST_URL = /https?:\/\/[^\s/?#\\"'<>()[\]{}]+/i;

/** Empty for markup, which is the agent's own framing and not what the user typed. */
export function promptText(prompt: string): string {
  const text = foldSpaces(prompt);
  return text.startsWith("<") ? "" : cutText(text, MAX_ACTIVITY_CHARS);
}

export const answerText = (answer: string) => cutText(foldSpaces(answer), MAX_ANSWER_CHARS);

/** "mcp__server__tool" reads "server: tool". */
export const toolLabel = (tool: string) => tool.replace(/^mcp__/, "").replaceAll("__", ": ");

export const toolPath = (input: Fields) => firstText(input, "file_path", "path", "notebook_path");

/** What the agent's tool names, as the user reads it: on one line, and no longer than the line needs. */
const activity = (kind: ActivityKind, text: string): Activity => ({
  kind,
  text: cutText(foldSpaces(text), MAX_ACTIVITY_CHARS),
});

/** The first file that a patch names, and how many more it changes. */
function patchActivity(input: Fields): Activity | null {
  const { files, whole, names } = codexPatchOf(input);
  const [first] = names;
  if (first === undefined) return null;
  // A moved file's new name is no file more; past where a patch could be read, every name may be one.
  const more = (whole ? files.length : new Set(names).size) - 1;
  return activity("edit", more > 0 ? `${folderName(first)} (+${more})` : folderName(first));
}

export function toolActivity(tool: string, input: Fields): Activity {
  const patch = isCodexPatch(tool, input) ? patchActivity(input) : null;
  if (patch) return patch;
  const command = firstText(input, "command");
  if (command) return activity("run", firstText(input, "description") || command);
  const name = tool.toLowerCase();
  const file = folderName(toolPath(input) || firstText(input, "dir_path"));
  if (EDITING_TOOLS.has(name)) return activity("edit", file);
  if (READING_TOOLS.has(name)) return activity("read", file || firstText(input, "include"));
  if (SEARCHING_TOOLS.has(name)) return activity("search", firstText(input, "pattern", "query") || file);
  const url = fetchedUrl(name, input);
  if (url) return activity("web", siteOf(url));
  return activity("tool", toolLabel(tool));
}

/** The site of an address: its host, without the scheme and without punctuation that closes the sentence around it. */
const siteOf = (url: string) =>
  url
    .replace(/^https?:\/\//i, "")
    .replace(/\/.*/s, "")
    .replace(/[.,;:!]+$/, "");

function fetchedUrl(tool: string, input: Fields): string {
  const url = firstText(input, "url");
  if (url || !PROMPTED_FETCH_TOOLS.has(tool)) return url;
  return FIRST_URL.exec(firstText(input, "prompt"))?.[0] ?? "";
}
