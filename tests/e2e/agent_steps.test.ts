// What a session's row in the agents panel tells of each step, as Gemini CLI 0.72.0 reported its steps, through the
// real helper, pipe, program and page.

import { expect, test } from "vitest";
import { type Quillet, startQuillet } from "./harness/index.ts";

const cwd = "C:\\Users\\me\\shop";
const notes = `${cwd}\\notes.txt`;

/** Gemini CLI's hook, as its connection runs it, with the members that every one of its payloads begins with. */
const gemini = (app: Quillet, event: string, theirs: string, members: object) =>
  app
    .hook(["--agent", "gemini", event], {
      session_id: "a7823e03-a53d-474a-a1d9-9ff310a3edca",
      transcript_path: "C:\\Users\\me\\.gemini\\tmp\\shop\\chats\\session-a7823e03.jsonl",
      cwd,
      hook_event_name: theirs,
      timestamp: "2026-12-30T16:12:21.088Z",
      ...members,
    })
    .finished();

const replace = (old_string: string, new_string: string) => ({
  tool_name: "replace",
  tool_input: { file_path: notes, old_string, new_string, instruction: "Digits" },
});

/** A response that tells of a failure, beside texts for the model and the user. */
const failed = (message: string, type: string) => ({
  tool_response: { llmContent: message, returnDisplay: `Error: ${message}`, error: { message, type } },
});

/** The session's row, as its heading and its one line. */
function row(app: Quillet): Promise<string> {
  return app.page.evaluate(() => {
    for (const section of document.querySelectorAll(".brell.is-panel .agents-section")) {
      const entry = section.querySelector('.agents-entry:has(b[title="shop"])');
      const line = entry?.querySelector(".agents-who > .soft")?.textContent;
      if (line !== undefined) return `${section.querySelector("h2")?.firstChild?.textContent}: ${line}`;
    }
    return "";
  });
}

test("a Gemini CLI step that failed reads as failed, and changes nothing of the turn's count", async () => {
  const app = await startQuillet();
  // Without connected agents the island begins with a panel open; the first is the agents'.
  await app.page.locator(".panel-navigation button").first().click();
  const failedStep = "Working: The last step failed, trying again";

  await gemini(app, "UserPromptSubmit", "BeforeAgent", { prompt: "Digits for the notes." });
  const readGone = { tool_name: "read_file", tool_input: { file_path: `${cwd}\\gone.txt` } };
  await gemini(app, "PreToolUse", "BeforeTool", readGone);
  await expect.poll(() => row(app)).toBe("Working: Reading gone.txt");
  await gemini(app, "PostToolUse", "AfterTool", {
    ...readGone,
    ...failed(`File not found: ${cwd}\\gone.txt`, "file_not_found"),
  });
  await expect.poll(() => row(app)).toBe(failedStep);

  await gemini(app, "PreToolUse", "BeforeTool", replace("four", "4"));
  await expect.poll(() => row(app)).toBe("Working: Editing notes.txt");
  const missing = `Could not find an exact match for 'old_string' in '${notes}'.`;
  await gemini(app, "PostToolUse", "AfterTool", {
    ...replace("four", "4"),
    ...failed(missing, "edit_no_occurrence_found"),
  });
  await expect.poll(() => row(app)).toBe(failedStep);
  await app.screenshot("agents/gemini-failed-step");

  const answer = "The notes hold no four.";
  const stop = (said: string) => ({ prompt: "Digits for the notes.", prompt_response: said, stop_hook_active: false });
  await gemini(app, "Stop", "AfterAgent", stop(answer));
  await expect.poll(() => row(app)).toBe(`Done: ${answer}`);

  // A replace that works is counted, and nothing of its response is needed for that.
  await gemini(app, "UserPromptSubmit", "BeforeAgent", { prompt: "Then two." });
  await gemini(app, "PreToolUse", "BeforeTool", replace("two", "2"));
  await gemini(app, "PostToolUse", "AfterTool", {
    ...replace("two", "2"),
    tool_response: { llmContent: `Successfully modified file: ${notes} (1 replacements).`, returnDisplay: {} },
  });
  await gemini(app, "Stop", "AfterAgent", stop("Done."));
  await expect.poll(() => row(app)).toBe("Done: 1 file changed, +1 −1");

  const failures = app.events
    .all<{ hook_event_name: string; error?: string; tool_response?: unknown }>("hook")
    .filter(({ hook_event_name }) => hook_event_name === "PostToolUseFailure");
  expect(failures.map(({ error, tool_response }) => [error, tool_response])).toEqual([
    [`File not found: ${cwd}\\gone.txt`, undefined],
    [missing, undefined],
  ]);
});
