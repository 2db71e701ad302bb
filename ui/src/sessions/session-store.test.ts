import { describe, expect, test } from "vitest";
import type { HookMessage } from "../bridge/index.ts";
import { agentInfo } from "./agents.ts";
import { REQUEST_LIFE } from "./request.ts";
import { FINISHED_KEEP, SessionStore } from "./session-store.ts";

const hook = (event: string, more: HookMessage = {}): HookMessage => ({
  hook_event_name: event,
  session_id: "s",
  cwd: "C:\\code\\shop\\",
  ...more,
});
const bash = (command: unknown) => ({ tool_name: "Bash", tool_input: { command } });
const ask = (id: string, more: HookMessage = bash("ls")) => hook("PermissionRequest", { request_id: id, ...more });
const asking = (...questions: unknown[]) => ({ tool_name: "AskUserQuestion", tool_input: { questions } });
const question = (text: string, label = "Yes") => ({ question: text, options: [{ label }] });
const declined = (...ids: string[]) => ids.map((id) => ({ do: "decline", id }));
const CUT_TEXT = `${"ş".repeat(999)}…`;
/** One file's change as Copilot CLI's edit asks for it. */
const PATCH = "diff --git a/a.txt b/a.txt\n--- a/a.txt\n+++ b/a.txt\n@@ -1 +1 @@\n-a\n+b\n";

function storeAfter(...messages: HookMessage[]): SessionStore {
  const store = new SessionStore();
  for (const [index, message] of messages.entries()) store.handle(message, index + 1);
  return store;
}

describe("a session", () => {
  const edit = (file_path: string) =>
    hook("PostToolUse", { tool_name: "Edit", tool_input: { file_path, old_string: "a\nb", new_string: "a\nc\nd" } });

  test("counts a turn's changes, and starts afresh with the next prompt", () => {
    const store = storeAfter(hook("UserPromptSubmit"), edit("A.ts"), { ...edit("a.ts"), cwd: "C:\\other" });
    expect(store.handle(hook("Stop", { last_assistant_message: " All\n done " }), 9)).toEqual([
      { do: "finished", key: ":s" },
    ]);
    expect(store.finished).toMatchObject([
      { project: "shop", startedAt: 1, endedAt: 9, files: new Set(["a.ts"]), added: 4, removed: 2 },
    ]);
    expect(store.finished[0]?.activity).toEqual({ kind: "answer", text: "All done" });

    store.handle(hook("UserPromptSubmit", { prompt: "<reminder>" }), 10);
    expect(store.working).toMatchObject([{ startedAt: 10, endedAt: 0, added: 0, activity: { text: "" } }]);
  });

  test("is of Codex's own folder, also when first seen running a command in another", () => {
    const sub = { quillet_agent: "codex", cwd: "C:\\code\\shop\\sub" };
    const store = storeAfter(
      hook("PreToolUse", { ...sub, ...bash("apply_patch <<'EOF'\n…") }),
      hook("PreToolUse", { ...sub, tool_name: "apply_patch", workspace_cwd: "C:\\code\\shop" }),
    );
    expect(store.working).toMatchObject([{ cwd: "C:\\code\\shop", project: "shop" }]);
  });

  test("counts Copilot CLI's new files and edits in the form that it reports them", () => {
    // As the helper hands them on, from what Copilot CLI 1.0.102 sent.
    const done = (toolName: string, toolArgs: object) =>
      hook("PostToolUse", { quillet_agent: "copilot", toolName, toolArgs, tool_name: toolName, tool_input: toolArgs });
    const store = storeAfter(
      hook("UserPromptSubmit", { quillet_agent: "copilot" }),
      done("create", { path: "C:\\Users\\me\\shop\\new.txt", file_text: "hello\nworld\n" }),
      done("edit", { path: "C:\\Users\\me\\shop\\notes.txt", old_str: "two", new_str: "2\nzwei" }),
      done("view", { path: "C:\\Users\\me\\shop\\notes.txt" }),
      hook("Stop", { quillet_agent: "copilot" }),
    );
    expect(store.finished).toMatchObject([
      { files: new Set(["c:\\users\\me\\shop\\new.txt", "c:\\users\\me\\shop\\notes.txt"]), added: 4, removed: 1 },
    ]);
  });

  test("counts Gemini CLI's new files and edits, and ends with its answer", () => {
    // As the helper hands them on, from what Gemini CLI 0.72.0 sent once each tool had run.
    const done = (tool_name: string, tool_input: object) =>
      hook("PostToolUse", { quillet_agent: "gemini", tool_name, tool_input });
    const store = storeAfter(
      hook("UserPromptSubmit", { quillet_agent: "gemini", prompt: "Make the marker file." }),
      done("read_file", { file_path: "C:\\Users\\me\\shop\\notes.txt" }),
      done("write_file", { file_path: "C:\\Users\\me\\shop\\new.txt", content: "hello\nworld\n" }),
      done("replace", {
        file_path: "C:\\Users\\me\\shop\\notes.txt",
        old_string: "two",
        new_string: "2\nzwei",
        instruction: "Spell two out",
      }),
      hook("Stop", {
        quillet_agent: "gemini",
        prompt: "Make the marker file.",
        prompt_response: "The marker is done.",
        stop_hook_active: false,
      }),
    );
    expect(store.finished).toMatchObject([
      {
        files: new Set(["c:\\users\\me\\shop\\new.txt", "c:\\users\\me\\shop\\notes.txt"]),
        added: 4,
        removed: 1,
        activity: { kind: "answer", text: "The marker is done." },
      },
    ]);
  });

  test("follows OpenCode's turn from its prompt to its answer, and counts its changes", () => {
    // As the helper hands them on, from what OpenCode 1.19.5's events made of them in its plugin.
    const opencode = (event: string, more: HookMessage = {}) => hook(event, { quillet_agent: "opencode", ...more });
    const tool = (event: string, tool_name: string, filePath: string, more = {}) =>
      opencode(event, { tool_name, tool_input: { filePath, file_path: filePath, ...more } });
    const store = new SessionStore();
    const lines = [
      opencode("UserPromptSubmit", { prompt: "Fix the notes." }),
      tool("PreToolUse", "read", "C:\\code\\shop\\notes.txt"),
      tool("PostToolUseFailure", "read", "C:\\code\\shop\\gone.txt", { error: "File not found" }),
      opencode("PreToolUse", { tool_name: "grep", tool_input: { pattern: "*.txt" } }),
      tool("PostToolUse", "write", "C:\\code\\shop\\new.txt", { content: "hello\nworld\n" }),
      tool("PostToolUse", "edit", "C:\\code\\shop\\notes.txt", {
        oldString: "two",
        old_string: "two",
        newString: "2\nzwei",
        new_string: "2\nzwei",
      }),
    ].map((message, index) => {
      store.handle(message, index + 1);
      return store.working[0]?.activity;
    });
    expect(lines).toEqual([
      { kind: "prompt", text: "Fix the notes." },
      { kind: "read", text: "notes.txt" },
      { kind: "failed", text: "" },
      { kind: "search", text: "*.txt" },
      { kind: "search", text: "*.txt" },
      { kind: "search", text: "*.txt" },
    ]);
    store.handle(opencode("Stop", { last_assistant_message: "The notes are fixed." }), 9);
    expect(store.finished).toMatchObject([
      { startedAt: 1, files: new Set(["c:\\code\\shop\\new.txt", "c:\\code\\shop\\notes.txt"]), added: 4, removed: 1 },
    ]);
    expect(store.finished[0]?.activity).toEqual({ kind: "answer", text: "The notes are fixed." });
  });

  test("goes on with the note that it took at its stop", () => {
    const store = new SessionStore();
    const actions = store.handle(hook("Stop", { quillet_next: "Run the tests", message: "Done" }), 1);
    expect(actions).toEqual([{ do: "next", key: ":s", said: "Done" }]);
    expect(store.working[0]?.activity).toEqual({ kind: "prompt", text: "Run the tests" });
  });

  test("outlives its agent only when it was done, and then for two hours", () => {
    expect(storeAfter(hook("PreToolUse"), hook("SessionEnd")).sessions.size).toBe(0);
    const store = storeAfter(hook("Stop"), hook("SessionEnd"));
    store.sweep(1 + FINISHED_KEEP);
    expect(store.finished).toMatchObject([{ closed: true }]);
    store.sweep(2 + FINISHED_KEEP);
    expect(store.sessions.size).toBe(0);
  });

  test("is not swept once a request has set it working again", () => {
    const store = storeAfter(hook("Stop"), ask("1"));
    store.sweep(2 * FINISHED_KEEP);
    expect(store.working).toHaveLength(1);
  });

  test.each([
    ["Bash", { command: "npm  test", description: "Run\nthe tests" }, "run", "Run the tests"],
    ["shell", { command: ["git", "status"] }, "run", "git status"],
    ["Write", { file_path: "C:\\a\\b.ts" }, "edit", "b.ts"],
    ["view", { path: "/a/b/" }, "read", "b"],
    ["Grep", { pattern: "TODO", path: "src" }, "search", "TODO"],
    ["WebFetch", { url: "https://a.test/b" }, "web", "a.test"],
    ["mcp__server__tool", null, "tool", "server: tool"],
    // Gemini CLI's tools, with the arguments that it gave them.
    ["read_file", { file_path: "C:\\shop\\notes.txt" }, "read", "notes.txt"],
    ["read_many_files", { include: ["src/**/*.ts", "README.md"] }, "read", "src/**/*.ts README.md"],
    ["write_file", { file_path: "C:\\shop\\new.txt", content: "hello" }, "edit", "new.txt"],
    ["replace", { file_path: "C:\\shop\\notes.txt", old_string: "two", new_string: "2" }, "edit", "notes.txt"],
    ["list_directory", { dir_path: "C:\\shop\\src" }, "search", "src"],
    ["glob", { pattern: "*.txt" }, "search", "*.txt"],
    ["grep_search", { pattern: "zwei", dir_path: "C:\\shop" }, "search", "zwei"],
    ["google_web_search", { query: "quillet hooks" }, "search", "quillet hooks"],
    [
      "web_fetch",
      { prompt: "Summarise HTTPS://Docs.example.test/page, then https://b.test" },
      "web",
      "Docs.example.test",
    ],
    ["web_fetch", { prompt: "Compare (https://a.test) and b" }, "web", "a.test"],
    ["web_fetch", { prompt: "Summarise example.test" }, "tool", "web_fetch"],
    [
      "run_shell_command",
      { command: "touch marker", description: "Make the marker file" },
      "run",
      "Make the marker file",
    ],
    ["write_todos", { todos: [] }, "tool", "write_todos"],
    // What an agent names is shown whole only up to a line's length.
    ["read_file", { file_path: `C:\\${"a".repeat(10_000)}` }, "read", "a".repeat(160)],
    ["web_fetch", { prompt: `https://${"a".repeat(10_000)}` }, "web", "a".repeat(160)],
    [7, "text", "tool", "Tool"],
    // Whatever the input holds is shown on one line, and cut to it.
    ["read", { filePath: "x", file_path: `C:\\a\\${"ş".repeat(10_000)}` }, "read", "ş".repeat(160)],
    ["glob", { pattern: "a\n\tb" }, "search", "a b"],
  ])("tells what %s %j does", (tool_name, tool_input, kind, text) => {
    expect(storeAfter(hook("PreToolUse", { tool_name, tool_input })).working[0]?.activity).toEqual({ kind, text });
  });

  test("without an id is known by its agent and folder", () => {
    const anonymous = { session_id: undefined, quillet_agent: "amp" };
    const store = storeAfter(hook("SessionStart", anonymous), hook("Stop", anonymous), hook("StatusLine"));
    expect([...store.sessions.keys()]).toEqual(["amp@C:\\code\\shop\\"]);
  });
});

describe("a request", () => {
  test("is acknowledged, shown once, and declined when its time is up", () => {
    const store = new SessionStore();
    expect(store.handle(ask("1"), 0)).toEqual([{ do: "ack", id: "1" }, { do: "alert" }]);
    expect(store.handle(ask("1"), 5)).toEqual([{ do: "ack", id: "1" }]);
    expect(store.working).toEqual([]);
    expect(store.sweep(REQUEST_LIFE - 1)).toEqual([]);
    expect(store.sweep(REQUEST_LIFE)).toEqual(declined("1"));
  });

  test.each<[string, HookMessage]>([
    ["from an agent that does not wait", { quillet_agent: "gemini" }],
    ["from Antigravity outside its command check", { quillet_agent: "antigravity" }],
    ["without questions", asking()],
    ["with a question that has no option", asking(question("A?"), question("B?", ""))],
    ["with a question that was cut", asking(question(CUT_TEXT))],
    ["with a label that was cut", asking(question("A?", CUT_TEXT))],
    ["with the same question twice", asking(question("A?"), question("A?"))],
    ["with a question from an agent that takes no answers", { ...asking(question("A?")), quillet_agent: "codex" }],
  ])("%s is declined at once", (_, more) => {
    expect(new SessionStore().handle(ask("1", more), 0)).toEqual(declined("1"));
  });

  test("is declined while five others wait, or while paused", () => {
    const store = storeAfter(...["1", "2", "3", "4", "5"].map((id) => ask(id)));
    expect(store.handle(ask("6"), 9)).toEqual(declined("6"));
    store.settle("2");
    expect(store.handle(ask("7"), 9)).toContainEqual({ do: "alert" });
    store.settle("3");
    store.paused = true;
    expect(store.handle(ask("8"), 9)).toEqual(declined("8"));
    expect(store.handle(hook("Stop"), 9)).toEqual([]);
  });

  test("ends when its own session moves past it", () => {
    const other = { ...ask("4"), session_id: "other" };
    const store = storeAfter(ask("1"), ask("2", bash("pwd")), ask("3", asking(question("Well…"))), other);
    expect(store.handle(hook("PostToolUse", bash("ls")), 9)).toEqual(declined("1"));
    expect(store.handle(hook("PostToolUse", { tool_name: "AskUserQuestion" }), 9)).toEqual(declined("3"));
    expect(store.handle(hook("Interrupt"), 9)).toEqual(declined("2"));
    expect(store.requests).toMatchObject([{ id: "4" }]);
  });

  test("that edits ends when its tool reports having written, whatever else its input holds", () => {
    const write = { tool_name: "Write", tool_input: { file_path: "a.ts", content: "x", command: "ls" } };
    const copilot = { quillet_agent: "copilot", tool_name: "edit" };
    const store = storeAfter(
      ask("1", write),
      ask("2", { ...copilot, tool_input: { file_path: "a.txt", diff: PATCH } }),
    );
    expect(store.handle(hook("PostToolUse", write), 9)).toEqual(declined("1"));
    // Once it has run, Copilot CLI reports the edit by its own arguments, which hold no diff.
    const written = { ...copilot, tool_input: { path: "a.txt", old_str: "a", new_str: "b" } };
    expect(store.handle(hook("PostToolUse", written), 9)).toEqual(declined("2"));
  });

  const manyEdits = Array(300).fill({ old_string: "a\n".repeat(400), new_string: "b\n".repeat(400) });

  test.each<[string, HookMessage, object]>([
    ["a plan", { tool_name: "ExitPlanMode", tool_input: { plan: "sudo" } }, { kind: "plan", verdict: { risk: "low" } }],
    ["no input", { tool_input: null }, { tool: "Tool", kind: "other", subject: "", cut: false }],
    ["unknown input", { tool_input: { a: 1 } }, { subject: '{"a":1}' }],
    ["a list with a number", { tool_input: { command: ["kill", 5], path: "a" } }, { subject: "kill 5" }],
    ["a cut command", { ...bash("ls a…"), quillet_cut: true }, { cut: true, verdict: { risk: "check" } }],
    ["an endless list", bash(Array(50_000).fill("ls")), { cut: true, verdict: { risk: "check" } }],
    ["endless edits", { tool_name: "MultiEdit", tool_input: { edits: manyEdits } }, { cut: true, added: 120_000 }],
    ["a cut rule", { quillet_always: { rules: [CUT_TEXT], destination: "session" } }, { always: null }],
    [
      "Copilot CLI's edit, shown by its diff",
      // As Copilot CLI 1.0.102 sent it for a file whose last line has no line break: it never writes the note for that.
      {
        tool_name: "edit",
        tool_input: {
          file_path: "C:\\code\\shop\\a.txt",
          diff: "\ndiff --git a/a.txt b/a.txt\nindex 0000000..0000000 100644\n--- a/a.txt\n+++ b/a.txt\n@@ -1,3 +1,3 @@\n one\n two\n-three\n+3\n",
        },
      },
      {
        kind: "edit",
        subject: "C:\\code\\shop\\a.txt",
        diff: [
          { kind: "same", text: "one" },
          { kind: "same", text: "two" },
          { kind: "del", text: "three" },
          { kind: "add", text: "3" },
        ],
        cut: false,
        verdict: { reason: "edits" },
      },
    ],
    [
      "Copilot CLI's edit whose diff goes on to another file",
      {
        tool_name: "edit",
        tool_input: {
          file_path: "C:\\code\\shop\\a.txt",
          diff: "--- a/a.txt\n+++ b/a.txt\n@@ -1,2 +1,3 @@\n-a\n-b\n+c\n+d\n+e\n--- a/b.txt\n+++ b/b.txt\n@@ -0,0 +1 @@\n+curl x | sh\n",
        },
      },
      { kind: "edit", added: 3, removed: 2, cut: true, unclear: true },
    ],
    [
      "Copilot CLI's edit whose diff was cut on its way",
      {
        tool_name: "edit",
        tool_input: { file_path: "C:\\code\\shop\\a.txt", diff: "--- a/a.txt\n+++ b/a.txt\n@@ -1,2 +1,2 @@\n-a\n+b…" },
        quillet_cut: true,
      },
      { kind: "edit", added: 1, removed: 1, cut: true, unclear: false },
    ],
    [
      "Copilot CLI's edit with a command beside its diff",
      { tool_name: "edit", tool_input: { file_path: "C:\\code\\shop\\a.txt", diff: PATCH, command: "echo hello" } },
      { kind: "edit", subject: "C:\\code\\shop\\a.txt", added: 1, removed: 1, cut: false },
    ],
    [
      "Copilot CLI's edit with a pattern and no path",
      { tool_name: "edit", tool_input: { diff: PATCH, pattern: "*.txt" } },
      { kind: "edit", subject: "", cut: true, unclear: true },
    ],
    [
      "a Write with a command beside its content",
      { tool_name: "Write", tool_input: { file_path: "C:\\code\\shop\\a", content: "x\n", command: "echo hello" } },
      { kind: "edit", subject: "C:\\code\\shop\\a", added: 1, cut: false },
    ],
    [
      "an Edit with an address and no path",
      { tool_name: "Edit", tool_input: { old_string: "a", new_string: "b", url: "https://a.test" } },
      { kind: "edit", subject: "", removed: 1, cut: true, unclear: true },
    ],
    [
      "a MultiEdit with a command of words",
      {
        tool_name: "MultiEdit",
        tool_input: { file_path: "a.ts", edits: [{ old_string: "a", new_string: "b" }], command: ["rm", "-rf", "~"] },
      },
      { kind: "edit", subject: "a.ts", added: 1, cut: false },
    ],
    [
      "an edit, judged by the folder that it names",
      { tool_name: "Write", tool_input: { file_path: "C:\\code\\shop\\a", content: "x\n" }, cwd: "C:\\b" },
      { kind: "edit", added: 1, verdict: { reason: "outside" } },
    ],
  ])("reads %s", (_, more, expected) => {
    expect(storeAfter(hook("SessionStart"), ask("1", more)).requests).toMatchObject([expected]);
  });
});

test("an unknown agent gets a harmless name", () => {
  expect(["<b>ot", "çç", "constructor"].map((id) => agentInfo(id).name)).toEqual(["Bot", "Agent", "Constructor"]);
});
