// The lines that each agent's tools change when they edit a file.

import { asFields, asList, asText, type Fields } from "../store/index.ts";
import { toolPath } from "./activity.ts";
import { type DiffLine, diffOfEdits, type Edit, lineDiff } from "./line-diff.ts";
import { readUnifiedDiff } from "./unified-diff.ts";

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

/** What the tool changes, done in that folder; no lines for a tool that does not say. */
export function readEdit(tool: string, input: Fields, folder = ""): Edit {
  if (isPatchEdit(tool, input)) return readUnifiedDiff(asText(input.diff), { file: toolPath(input), folder });
  return { diff: diffOfTool(tool, input), whole: true };
}

export const editDiff = (tool: string, input: Fields) => readEdit(tool, input).diff;
