// The plugins that the program writes, run as their agents would run them.

import { execFile } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { promisify } from "node:util";
import { expect, onTestFinished, test, vi } from "vitest";
import { sharedQuillet } from "./harness/index.ts";

const app = sharedQuillet({ user: "O'Brien x" });

/** Records its arguments and input in a file of its own, and then does as the message's `permission` says, or else
 * as the file `says` beside it said when it started. */
const recordingHelper = `#!${process.execPath}
const fs = require("node:fs");
const input = fs.readFileSync(0, "utf8");
const said = fs.existsSync(__dirname + "/says") ? JSON.parse(fs.readFileSync(__dirname + "/says", "utf8")) : {};
const file = __dirname + "/" + process.pid;
fs.writeFileSync(file, JSON.stringify({ args: process.argv.slice(2), input }));
fs.renameSync(file, file + ".call");
const { print = "", stay = false } = JSON.parse(input).permission?.print === undefined ? said : JSON.parse(input).permission;
fs.writeSync(1, print);
if (stay) setInterval(() => fs.existsSync(__dirname) || process.exit(), 50);
`;

/** Connects the agent. Here the helper's Windows path is a bare name, so the plugin finds ours by it on the PATH. */
async function connect(agent: string, copyAs: string) {
  const preview = await app().call<{ path: string; fingerprint: string }>("agent_hooks_preview", {
    agent,
    install: true,
  });
  await app().call("agent_hooks_apply", { agent, install: true, fingerprint: preview.fingerprint });

  const folder = mkdtempSync(join(tmpdir(), "quillet-plugin-"));
  const plugin = join(folder, copyAs);
  copyFileSync(app().home.hostPath(preview.path.split("\n")[0] ?? ""), plugin);
  const helper = join(folder, app().home.windowsPath(".quillet/bin/quillet-hook.exe"));
  writeFileSync(helper, recordingHelper, { mode: 0o755 });
  vi.stubEnv("PATH", folder + delimiter + process.env.PATH);
  onTestFinished(() => {
    vi.useRealTimers();
    vi.unstubAllEnvs();
    rmSync(folder, { recursive: true, maxRetries: 10 });
  });

  const calls = () => readdirSync(folder).filter((name) => name.endsWith(".call"));
  /** The helper has been started once for each message, in any order. */
  const expectSent = async (...messages: object[]) => {
    await expect.poll(() => calls().length).toBe(messages.length);
    const recorded = calls().map((name) => JSON.parse(readFileSync(join(folder, name), "utf8")));
    for (const call of recorded)
      expect(call).toEqual({ args: ["--agent", agent], input: expect.stringMatching(/^.+\n$/) });
    expect(recorded.map((call) => JSON.parse(call.input))).toEqual(expect.arrayContaining(messages));
    for (const name of calls()) rmSync(join(folder, name));
  };
  /** The same, each helper started only once the one before it had ended. */
  const expectSentInOrder = async (...messages: object[]) => {
    await expect.poll(() => calls().length).toBe(messages.length);
    const written = (name: string) => statSync(join(folder, name)).mtimeMs;
    const recorded = calls().sort((a, b) => written(a) - written(b));
    expect(recorded.map((name) => JSON.parse(JSON.parse(readFileSync(join(folder, name), "utf8")).input))).toEqual(
      messages,
    );
    for (const name of recorded) rmSync(join(folder, name));
  };
  /** What the helper prints for a message that does not say it. */
  const helperSays = (says: object) => writeFileSync(join(folder, "says"), JSON.stringify(says));
  /** The helpers started and not yet checked, by process id. */
  const started = () => calls().map((name) => Number.parseInt(name, 10));
  return { plugin, folder, expectSent, expectSentInOrder, helperSays, started, loseHelper: () => rmSync(helper) };
}

const event = (name: string, session: string, fields = {}) => ({
  hook_event_name: name,
  session_id: session,
  ...fields,
});

test("OpenCode reports through either entry point", async () => {
  const { plugin, expectSent } = await connect("opencode", "quillet.mjs");
  const { QuilletPlugin, default: entry } = await import(plugin);
  expect(entry).toMatchObject({ id: "quillet", server: QuilletPlugin });
  const cwd = "C:\\iş";

  const hooks = await QuilletPlugin({ directory: cwd });
  await hooks.event({ event: { type: "constructor" } });
  await hooks.event({ event: { type: "session.created", properties: { info: { id: "s" } } } });
  await hooks["tool.execute.before"]({ sessionID: "s", tool: "bash" }, { args: { command: "ls" } });
  await hooks["tool.execute.after"]({ tool: 7 });
  await expectSent(
    event("SessionStart", "s", { cwd }),
    event("PreToolUse", "s", { cwd, tool_name: "bash", tool_input: { command: "ls" } }),
    event("PostToolUse", "", { cwd, tool_name: "", tool_input: null }),
  );

  async function* subscribe() {
    yield { type: "session.execution.failed", data: { sessionID: "t" } };
    throw new Error("the stream broke");
  }
  const hook = (_name: string, listener: (call: object) => void) =>
    listener({ sessionID: "t", tool: "read", input: 1 });
  await entry.setup({ location: { directory: cwd }, tool: { hook }, event: { subscribe } });
  await expectSent(
    event("PreToolUse", "t", { cwd, tool_name: "read", tool_input: 1 }),
    event("PostToolUse", "t", { cwd, tool_name: "read", tool_input: 1 }),
    event("StopFailure", "t", { cwd }),
  );
});

test("OpenCode 1.19.5's events tell a turn from its prompt to its answer, its failed tool and its changes", async () => {
  const { plugin, expectSent, expectSentInOrder } = await connect("opencode", "quillet.mjs");
  const cwd = "C:\\Users\\me\\shop";
  const hooks = await (await import(plugin)).QuilletPlugin({ directory: cwd });
  const recorded = readFileSync(join(import.meta.dirname, "recorded/opencode-1.19.5.jsonl"), "utf8");
  // It sends no execution events: a turn begins with its first "busy", and ends with "session.idle".
  for (const line of recorded.trimEnd().split("\n")) {
    const { hook, input, output } = JSON.parse(line);
    await hooks[hook](input, output);
  }
  const session = "ses_d3845affeffeZKODAeeRH0LHwF";
  const tool = (name: string, tool_name: string, tool_input: object, more = {}) =>
    event(name, session, { cwd, tool_name, tool_input, ...more });
  const notes = { filePath: `${cwd}\\notes.txt` };
  const gone = { filePath: `${cwd}\\gone.txt` };
  const edit = { ...notes, oldString: "two", newString: "2" };
  // In the order they happened, however long each helper takes.
  await expectSentInOrder(
    event("SessionStart", session, { cwd }),
    event("UserPromptSubmit", session, { cwd, prompt: "Fix the notes." }),
    tool("PreToolUse", "read", notes),
    tool("PostToolUse", "read", notes),
    tool("PreToolUse", "read", gone),
    tool("PostToolUseFailure", "read", gone, { error: `File not found: ${gone.filePath}` }),
    tool("PreToolUse", "edit", edit),
    tool("PostToolUse", "edit", edit),
    event("Stop", session, { cwd, last_assistant_message: "The marker is done." }),
  );

  // A version that also sends the execution events starts each turn once.
  await hooks.event({ event: { type: "session.status", properties: { sessionID: "t", status: { type: "busy" } } } });
  await hooks.event({ event: { type: "session.execution.started", properties: { sessionID: "t" } } });
  await hooks.event({ event: { type: "session.idle", properties: { sessionID: "t" } } });
  await expectSent(
    event("UserPromptSubmit", "t", { cwd, prompt: "" }),
    event("Stop", "t", { cwd, last_assistant_message: "" }),
  );
});

test("OpenCode takes the island's decision, and asks by itself in every other case", async () => {
  const { plugin, expectSent, loseHelper } = await connect("opencode", "quillet.mjs");
  const hooks = await (await import(plugin)).QuilletPlugin({});
  const ask = async (pattern: object) => {
    const output = { status: "untouched" };
    await hooks["permission.ask"]({ sessionID: "s", type: "bash", pattern }, output);
    return output.status;
  };
  const reply = (behavior: string) => JSON.stringify({ hookSpecificOutput: { decision: { behavior } } });

  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
  const unanswered = ask({ stay: true });
  vi.advanceTimersByTime(115_000);
  expect(await unanswered).toBe("ask");
  vi.useRealTimers();
  await expectSent(
    event("PermissionRequest", "s", { cwd: "", tool_name: "bash", tool_input: null, permission: { stay: true } }),
  );

  expect(await ask({ print: `${reply("allow")}\n`, stay: true })).toBe("allow");
  expect(await ask({ print: reply("deny") })).toBe("deny");
  for (const print of ["", "allow\n", reply("always")]) expect(await ask({ print })).toBe("ask");

  loseHelper();
  expect(await ask({})).toBe("ask");
  await hooks.event({ event: { type: "session.idle" } });
});

function running(pid: number | undefined): boolean {
  try {
    return process.kill(pid ?? 0, 0);
  } catch {
    return false;
  }
}

/** A permission request as OpenCode 1.19.5 publishes it, which then waits for a reply to its server. */
const asked = (id: string, permission: string, pattern: string, metadata: object) => ({
  event: {
    id: "evt_2c10d9a36001AF8ub7yf6CLMJg",
    type: "permission.asked",
    properties: {
      id,
      sessionID: "ses_d3ef26baeffenufFNildtx52cT",
      permission,
      patterns: [pattern],
      metadata,
      always: [`${pattern.split(" ")[0]} *`],
      tool: { messageID: "msg_2c10d97f3001trEl4tJV0fAYPJ", callID: "call_1" },
    },
  },
});

test("OpenCode's asked permissions are decided in the island and replied to through its server", async () => {
  const { plugin, expectSent, helperSays, started } = await connect("opencode", "quillet.mjs");
  const post = vi.fn(async (_request: object) => ({ data: true }));
  const hooks = await (await import(plugin)).QuilletPlugin({ directory: "/w", client: { _client: { post } } });
  const reply = (behavior: string) => `${JSON.stringify({ hookSpecificOutput: { decision: { behavior } } })}\n`;
  const bash = asked("per_bash", "bash", "echo hi > ran.txt", { command: "echo hi > ran.txt" });
  const edit = asked("per_edit", "edit", "src/a.ts", { filepath: "/w/src/a.ts", diff: "-a\n+b" });
  const replied = (requestID: string, answer: string) => ({
    url: "/permission/{requestID}/reply",
    path: { requestID },
    body: { reply: answer },
  });

  // No decision: OpenCode keeps its own prompt up. Either trigger asks the island once for one request.
  helperSays({ print: reply("always") });
  const output = { status: "untouched" };
  await hooks["permission.ask"]({ id: "per_both", sessionID: "s", type: "bash", metadata: {} }, output);
  expect(output.status).toBe("ask");
  await hooks.event(asked("per_both", "bash", "ls", { command: "ls" }));
  await hooks.event(asked("per_none", "bash", "ls", { command: "ls" }));
  await expectSent(
    event("PermissionRequest", "s", { cwd: "/w", tool_name: "bash", tool_input: {}, permission: null }),
    event("PermissionRequest", bash.event.properties.sessionID, {
      cwd: "/w",
      tool_name: "bash",
      tool_input: { command: "ls" },
      permission: ["ls"],
    }),
  );

  // Answered in OpenCode's own prompt, or refused at once by `opencode run`: the helper goes, and with it the card.
  helperSays({ stay: true });
  await hooks.event(asked("per_elsewhere", "bash", "ls", { command: "ls" }));
  await expect.poll(started).toHaveLength(1);
  const [waiting] = started();
  const answered = { requestID: "per_elsewhere", reply: "once", sessionID: bash.event.properties.sessionID };
  await hooks.event({ event: { id: "evt_2c10d9a3e001", type: "permission.replied", properties: answered } });
  await expect.poll(() => running(waiting)).toBe(false);
  await expectSent(
    event("PermissionRequest", answered.sessionID, {
      cwd: "/w",
      tool_name: "bash",
      tool_input: { command: "ls" },
      permission: ["ls"],
    }),
  );

  helperSays({ print: reply("allow"), stay: true });
  await hooks.event(bash);
  await hooks.event(bash);
  await expect.poll(() => post.mock.calls).toEqual([[replied("per_bash", "once")]]);
  helperSays({ print: reply("deny") });
  await hooks.event(edit);
  await expect.poll(() => post.mock.calls.length).toBe(2);
  expect(post.mock.calls[1]).toEqual([replied("per_edit", "reject")]);
  await expectSent(
    event("PermissionRequest", bash.event.properties.sessionID, {
      cwd: "/w",
      tool_name: "bash",
      tool_input: { command: "echo hi > ran.txt" },
      permission: ["echo hi > ran.txt"],
    }),
    // The card shows the path of a file that OpenCode would change.
    event("PermissionRequest", edit.event.properties.sessionID, {
      cwd: "/w",
      tool_name: "edit",
      tool_input: { file_path: "/w/src/a.ts", filepath: "/w/src/a.ts", diff: "-a\n+b" },
      permission: ["src/a.ts"],
    }),
  );

  // A plugin without a way to reply never asks the island: a decision that went nowhere would show as made.
  const deaf = await (await import(plugin)).QuilletPlugin({ directory: "/w" });
  await deaf.event(asked("per_deaf", "bash", "ls", { command: "ls" }));
  await hooks.event({ event: { type: "session.idle", properties: { sessionID: "s" } } });
  await expectSent(event("Stop", "s", { cwd: "/w", last_assistant_message: "" }));
});

test("OpenCode's failed tools are told of once a turn in each session, whatever their calls are named", async () => {
  const { plugin, expectSent } = await connect("opencode", "quillet.mjs");
  const hooks = await (await import(plugin)).QuilletPlugin({ directory: "/w" });
  const status = (sessionID: string, type: string) => ({
    event: { type: "session.status", properties: { sessionID, status: { type } } },
  });
  const failing = (sessionID: string) => ({
    event: {
      type: "message.part.updated",
      properties: {
        part: {
          sessionID,
          type: "tool",
          callID: "call_1",
          tool: "read",
          state: { status: "error", input: {}, error: "gone" },
        },
      },
    },
  });
  for (const session of ["s", "t", "s"]) {
    await hooks.event(status(session, "busy"));
    await hooks.event(failing(session));
    await hooks.event(failing(session));
    await hooks.event(status(session, "idle"));
  }
  const failed = (session: string) =>
    event("PostToolUseFailure", session, { cwd: "/w", tool_name: "read", tool_input: {}, error: "gone" });
  const started = (session: string) => event("UserPromptSubmit", session, { cwd: "/w", prompt: "" });
  await expectSent(started("s"), failed("s"), started("t"), failed("t"), started("s"), failed("s"));
});

test("OpenCode's own tool for a call of a tool that it lacks is told of as that call's failure", async () => {
  const { plugin, expectSentInOrder } = await connect("opencode", "quillet.mjs");
  const hooks = await (await import(plugin)).QuilletPlugin({ directory: "C:\\Users\\me\\shop" });
  // As OpenCode 1.19.5 ran the model's call of "list": its part is then the tool "invalid", which ends well.
  const session = "ses_d3749cf6affeOZlp5D6UYw0HxQ";
  const error =
    "Model tried to call unavailable tool 'list'. Available tools: bash, edit, glob, grep, invalid, question, read, " +
    "skill, task, todowrite, webfetch, write.";
  const call = { tool: "invalid", sessionID: session, callID: "call_3" };
  const part = (tool: string, state: object) => ({
    event: {
      type: "message.part.updated",
      properties: { sessionID: session, part: { sessionID: session, type: "tool", tool, callID: "call_3", state } },
    },
  });
  const args = { tool: "list", error };
  await hooks.event(part("list", { status: "pending", input: {}, raw: "" }));
  await hooks["tool.execute.before"](call, { args });
  await hooks["tool.execute.after"](
    { ...call, args },
    { title: "Invalid Tool", output: `The arguments provided to the tool are invalid: ${error}`, metadata: {} },
  );
  await hooks.event(part("invalid", { status: "completed", input: args, output: "The arguments provided…" }));
  await hooks.event({ event: { type: "session.idle", properties: { sessionID: session } } });
  const cwd = "C:\\Users\\me\\shop";
  await expectSentInOrder(
    event("PostToolUseFailure", session, { cwd, tool_name: "list", tool_input: null, error }),
    event("Stop", session, { cwd, last_assistant_message: "" }),
  );
});

test("OpenCode asks the island only after the reports before the request", async () => {
  const { plugin, expectSentInOrder, started } = await connect("opencode", "quillet.mjs");
  const post = vi.fn(async (_request: object) => ({ data: true }));
  const hooks = await (await import(plugin)).QuilletPlugin({ directory: "/w", client: { _client: { post } } });
  const session = "ses_d3ef26baeffenufFNildtx52cT";
  const bash = asked("per_bash", "bash", "ls", { command: "ls" });
  // The start of its turn would take the card back, were the request first.
  await hooks.event({
    event: { type: "session.status", properties: { sessionID: session, status: { type: "busy" } } },
  });
  await hooks["tool.execute.before"]({ sessionID: session, tool: "bash" }, { args: { command: "ls" } });
  await hooks.event(bash);
  await expectSentInOrder(
    event("UserPromptSubmit", session, { cwd: "/w", prompt: "" }),
    event("PreToolUse", session, { cwd: "/w", tool_name: "bash", tool_input: { command: "ls" } }),
    event("PermissionRequest", session, {
      cwd: "/w",
      tool_name: "bash",
      tool_input: { command: "ls" },
      permission: ["ls"],
    }),
  );

  // Answered in OpenCode before its turn to be asked came: it is not asked at all.
  const replied = { type: "permission.replied", properties: { requestID: "per_late", reply: "once" } };
  await hooks["tool.execute.before"]({ sessionID: session, tool: "bash" }, { args: { command: "pwd" } });
  await hooks.event(asked("per_late", "bash", "pwd", { command: "pwd" }));
  await hooks.event({ event: replied });
  await hooks["tool.execute.after"]({ sessionID: session, tool: "bash", callID: "c" });
  await expectSentInOrder(
    event("PreToolUse", session, { cwd: "/w", tool_name: "bash", tool_input: { command: "pwd" } }),
    event("PostToolUse", session, { cwd: "/w", tool_name: "bash", tool_input: null }),
  );
  expect(started()).toEqual([]);
  expect(post).not.toHaveBeenCalled();
});

test("Amp reports and gives no verdict", async () => {
  const { plugin, expectSent } = await connect("amp", "quillet.ts");
  const happened = { thread: { id: "t" }, message: "Türkçe", tool: "Bash", status: "done" };
  const verdicts: unknown[] = [];
  const on = (_name: string, listener: (event: object) => unknown) => verdicts.push(listener(happened));
  (await import(plugin)).default({ on });

  expect(verdicts).toEqual([undefined, undefined, undefined, undefined]);
  await expectSent(
    event("SessionStart", "t"),
    event("UserPromptSubmit", "t", { prompt: "Türkçe" }),
    event("PreToolUse", "t", { tool_name: "Bash", tool_input: null }),
    event("Stop", "t", { status: "done" }),
  );
});

test("Hermes reports, and remembers its session", async () => {
  const { folder, expectSent } = await connect("hermes", "quillet.py");
  const agent = `
import quillet, threading, types
hooks = {}
quillet.register(types.SimpleNamespace(register_hook=hooks.__setitem__))
hooks["on_session_start"](session_id="s", model="m")
hooks["pre_tool_call"](tool_name="terminal", args={"n": range(2)}, task_id="x")
hooks["post_tool_call"](tool_name="terminal", session_id="other")
hooks["pre_approval_request"](command="rm")
hooks["post_llm_call"](assistant_response="Türkçe")
hooks["on_session_end"](interrupted=False)
hooks["on_session_end"](interrupted=True)
for thread in threading.enumerate():
    if thread.daemon:
        thread.join()
`;
  expect(await promisify(execFile)("python3", ["-c", agent], { cwd: folder })).toEqual({ stdout: "", stderr: "" });
  const approval = { tool_name: "⏳ Approval pending in Hermes", tool_input: { command: "rm", description: "" } };
  await expectSent(
    event("SessionStart", "s", { platform: "cli" }),
    event("PreToolUse", "s", { tool_name: "terminal", tool_input: { n: "range(0, 2)" } }),
    event("PostToolUse", "other", { tool_name: "terminal" }),
    event("PreToolUse", "s", approval),
    event("Stop", "s", { last_assistant_message: "Türkçe" }),
    event("StopFailure", "s"),
  );
});
