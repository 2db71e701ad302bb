import { act } from "preact/test-utils";
import { expect, test } from "vitest";
import type { HookMessage, NextSession } from "../bridge/index.ts";
import { Approvals } from "../cards/index.ts";
import { Sessions } from "../sessions/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Agents } from "./agents.tsx";
import { AgentsPanel } from "./agents-panel.tsx";

const queued = (session: string, ...texts: string[]): NextSession => ({
  session,
  agent: "",
  project: session,
  cwd: "",
  notes: texts.map((text) => ({ id: `id of ${text}`, text, from: text.includes("remote") ? "Pocket" : "" })),
});

async function openPanel(next: NextSession[] = [], hooksInstalled = true) {
  const { store, host } = testStore({ hooksInstalled });
  host.reply("next_list", next);
  const sessions = new Sessions(store);
  const agents = new Agents(store, sessions, new Approvals(store, sessions));
  await store.start();
  store.openPanel("agents");
  const root = mount(store, () => <AgentsPanel agents={agents} />);

  const texts = (selector: string) => [...root.querySelectorAll(selector)].map((node) => node.textContent);
  const field = () => root.querySelector("input");
  const hook = (event: string, id: string, more: HookMessage = {}) =>
    host.emit("hook", { hook_event_name: event, session_id: id, cwd: `C:\\code\\${id}`, ...more });
  async function click(name: string, nth = 0) {
    const buttons = [...root.querySelectorAll("button")].filter((b) => b.textContent === name || b.title === name);
    act(() => buttons[nth]?.click());
    await pass();
  }
  function type(text: string) {
    const input = Object.assign(field() as HTMLInputElement, { value: text });
    act(() => void input.dispatchEvent(new Event("input")));
  }
  return { store, host, sessions, agents, root, texts, field, hook, click, type };
}

test("without sessions it offers to connect, and while paused only to resume", async () => {
  const { store, host, sessions, texts, click } = await openPanel([], false);
  await click("Connect agents");
  expect(store.module).toBe("connect");

  host.emit("next-changed", [queued("a", "one")]);
  sessions.setPaused(true);
  expect(texts("p, h2, button")).toEqual(["Paused. Agents ask in their own windows.", "Resume"]);
  await click("Resume");
  expect(texts("h2")).toEqual(["Still to do1"]);
});

test("a burst of tool calls is drawn twice, and ends on the last", async () => {
  const { store, texts, hook } = await openPanel();
  let redraws = 0;
  store.subscribe(() => redraws++);
  for (let file = 1; file <= 20; file++)
    hook("PreToolUse", "shop", { tool_name: "Read", tool_input: { path: `${file}` } });
  await pass(100);
  expect(texts(".agents-who > .soft")).toEqual(["Reading 20"]);
  expect(redraws).toBe(2);
});

test("a row spells out what would hide in the name that a tool gives", async () => {
  const { texts, hook } = await openPanel();
  hook("PreToolUse", "shop", { tool_name: "read", tool_input: { file_path: "C:\\a\\bill\u202Etxt.exe\u0007" } });
  expect(texts(".agents-who > .soft")).toEqual(["Reading bill‹U+202E›txt.exe‹U+0007›"]);
});

test("a row tells what its session does and for how long, and opens its window or folder", async () => {
  const { host, texts, hook, click } = await openPanel();
  const edit = { tool_name: "Edit", tool_input: { file_path: "C:\\a\\cart.ts", old_string: "a", new_string: "b\nc" } };
  hook("PreToolUse", "shop", edit);
  hook("UserPromptSubmit", "blog", { quillet_agent: "codex" });
  expect(texts(".agents-who > .soft")).toEqual(["Editing cart.ts", "Thinking"]);
  expect(texts(".pill")).toEqual(["Add next"]);

  hook("PostToolUse", "shop", edit);
  await pass(30_000);
  hook("StopFailure", "blog", { quillet_agent: "codex" });
  await pass(65 * 60_000);
  hook("Stop", "shop");
  await pass(60_000);
  expect(texts(".agents-who > .soft")).toEqual(["1 file changed, +2 −1", "Stopped with an error"]);
  expect(texts(".num")).toEqual(["1 h 5 min", "0:30"]);

  await click("Open its window");
  await click("Open folder", 1);
  expect(host.callsTo("open_session")).toEqual([{ sessionId: "shop", path: "C:\\code\\shop" }]);
  expect(host.callsTo("open_in_vscode")).toEqual([{ path: "C:\\code\\blog" }]);
});

test("the site that a prompt names is spelled out where it would pass for another", async () => {
  const { texts, hook } = await openPanel();
  const fetch = { tool_name: "web_fetch", tool_input: { prompt: "Read https://bank.test\u200B.evil.test/login" } };
  hook("PreToolUse", "blog", { quillet_agent: "gemini", ...fetch });
  await pass(100);
  expect(texts(".agents-who > .soft")).toEqual(["Reading bank.test‹U+200B›.evil.test"]);
});

test("notes of sessions without a row are still to do, and can be handed over unless the session waits", async () => {
  const { store, sessions, root, texts, hook, click } = await openPanel([
    queued("s0", "a\n b", "remote"),
    queued("asks", "c"),
  ]);
  for (let n = 0; n < 7; n++) {
    hook("UserPromptSubmit", `s${n}`);
    hook("Stop", `s${n}`);
    await pass(10);
  }
  hook("PermissionRequest", "other", { request_id: "1", tool_name: "Bash", tool_input: { command: "make" } });
  hook("PermissionRequest", "asks", { request_id: "2", tool_name: "Write", tool_input: { file_path: "C:\\a\\b.ts" } });

  expect(texts("h2")).toEqual(["Waiting for you2", "Done7", "Still to do2"]);
  expect(texts(".tile .agents-who > .soft")).toEqual(["make", "b.ts"]);
  expect(texts(".agents-open")).toHaveLength(6);
  expect(texts("li")).toEqual(["Nexta bHand over", "remote", "Nextc"]);
  expect(root.querySelector("li + li .line")?.getAttribute("title")).toBe("remote\nFrom Pocket");

  await click("Review", 1);
  expect([store.mode, sessions.requests[0]?.id]).toEqual(["card", "2"]);
});

test("a refused note keeps its field and draft; a stored one closes it", async () => {
  const { store, host, texts, field, hook, click, type } = await openPanel();
  hook("UserPromptSubmit", "shop");
  await click("Add next");
  expect(document.activeElement).toBe(field());
  type(" run the tests ");

  host.reply("next_add", "full");
  await click("Add");
  await pass(8999);
  expect(texts("[role=status]")).toEqual(["Ten things are waiting already. Let it do some of them first."]);
  await pass(1);
  expect(texts("[role=status]")).toEqual([]);

  host.reply("next_add", "");
  await click("Add");
  expect(host.callsTo("next_add").at(-1)).toEqual({
    session: "shop",
    agent: "",
    project: "shop",
    cwd: "C:\\code\\shop",
    text: " run the tests ",
    from: "",
  });
  expect([field(), store.typing]).toEqual([null, false]);
});

test("a draft belongs to one session, and Escape or the session's end drops it", async () => {
  const { store, field, hook, click, type } = await openPanel();
  hook("UserPromptSubmit", "shop");
  hook("UserPromptSubmit", "blog");
  await click("Add next");
  type("for the shop");
  await click("Add next", 1);
  expect(field()?.value).toBe("");

  act(() => void field()?.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" })));
  expect([field(), store.typing]).toEqual([null, false]);

  await click("Add next", 1);
  type("for the blog");
  hook("SessionEnd", "blog");
  await pass();
  expect([field(), store.typing]).toEqual([null, false]);
  await click("Add next");
  expect(field()?.value).toBe("");
});

test.each([
  ["pasted", "In shop’s prompt. Press Enter there to send it."],
  ["opened", "Copied. Press Ctrl+V in the Claude conversation you want."],
  ["copied", "Its window wasn't found. It's copied, paste it there."],
  [null, "That didn't work. It may be too long."],
])("handing over the last note still tells that it was %s", async (outcome, status) => {
  const { host, texts, click } = await openPanel([queued("shop", "one")]);
  host.replyWith("next_give", () => {
    host.emit("next-changed", []);
    return outcome;
  });
  await click("Hand over");
  expect(host.callsTo("next_give")).toEqual([{ id: "id of one" }]);
  expect(texts("[role=status]")).toEqual([status]);
});
