// Codex's patches, as its hook hands them on, through the real helper, pipe, program and page.

import { expect, test } from "vitest";
import { cards } from "../../ui/src/texts/tables/cards.ts";
import { ask, type Program, type Quillet, sharedQuillet, startQuillet, until } from "./harness/index.ts";

const ALLOW = '{"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}}\n';
const DENY =
  '{"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"deny","message":"Denied from Quillet"}}}\n';

const patch = (...lines: string[]) => ["*** Begin Patch", ...lines, "*** End Patch"].join("\n");

/** As Codex 0.177.3 sent it under its default approvals, for a patch that the model ran through its shell. */
const codexEvent = (event: string, command: string) => ({
  session_id: "01a2c7c5-595c-76e2-a4e4-c88cfa38aab5",
  turn_id: "01a2c7c5-5971-7c82-81e8-0cee4f025727",
  cwd: "C:\\code\\shop",
  hook_event_name: event,
  model: "scripted",
  permission_mode: "default",
  tool_name: "apply_patch",
  tool_input: { command },
});

const askCodex = (app: Quillet, command: string) =>
  ask(app, () => app.hook(["--agent", "codex", "PermissionRequest"], codexEvent("PermissionRequest", command)));

const card = (app: Quillet) => app.page.locator(".card");

async function reply(agent: { finished(): Promise<{ stdout: string }> }): Promise<string> {
  return (await agent.finished()).stdout;
}

const CHANGE = ["*** Update File: notes.txt", "@@", " one", "-two", "+2", "+zwei", " three"];
const SEVERAL = [
  ...CHANGE,
  "*** Add File: src/hello.txt",
  "+hello",
  "*** Update File: old/name.txt",
  "*** Move to: new/name.txt",
  "@@",
  "-a",
  "+b",
  "*** Delete File: stale.txt",
];

/** Codex would write the file's new name, and then delete its old one: the same file. */
const ONTO_ITSELF = ["*** Update File: notes.txt", "*** Move to: .//notes.txt", "@@", "-two", "+2"];

const shared = sharedQuillet();

test("a patch of one file is shown as its edit and approved", async () => {
  const app = shared();
  const agent = await askCodex(app, patch(...CHANGE));

  await card(app).getByText("Codex wants to edit a file").waitFor();
  expect(await card(app).locator(".card-file").textContent()).toBe("notes.txt+2−1");
  expect(await card(app).locator(".card-change").allTextContents()).toEqual(["one", "two", "2", "zwei", "three"]);
  expect(await card(app).locator(".card-risk").textContent()).toBe("Check thisChanges a file in this project");
  await app.button("Approve").click();

  expect(await reply(agent)).toBe(ALLOW);
});

test("a patch of several files shows each under its own heading, with what becomes of it", async () => {
  const app = shared();
  const agent = await askCodex(app, patch(...SEVERAL));

  await card(app).getByText("Codex wants to change 4 files").waitFor();
  expect(await card(app).locator(".card-file").allTextContents()).toEqual([
    "notes.txt+2−1",
    "src/hello.txt+1−0",
    "old/name.txt+1−1",
    "Moves it tonew/name.txt",
    "stale.txtDeletes this file",
  ]);
  await app.button("Deny").click();

  expect(await reply(agent)).toBe(DENY);
});

test.each([
  ["adds a file outside the project", ["*** Add File: ../outside.txt", "+x"], "High riskGoes outside this project"],
  ["changes a file of secrets", [...CHANGE, "*** Delete File: .env"], "High riskTouches keys or passwords"],
  ["names an absolute path", ["*** Delete File: C:\\Windows\\win.ini"], "High riskGoes outside this project"],
])("a patch that %s is judged by that name, and held to be approved", async (_, lines, risk) => {
  const app = shared();
  const agent = await askCodex(app, patch(...lines));

  expect(await card(app).locator(".card-risk").textContent()).toBe(risk);
  await app.button("Hold to approve").waitFor();
  await app.button("Deny").click();
  expect(await reply(agent)).toBe(DENY);
});

test.each([
  ["names a file twice", [...CHANGE, ...CHANGE], "unclear", /notes\.txt.*notes\.txt/],
  ["moves a file onto itself", ONTO_ITSELF, "unclear", /notes\.txt.*Moves it to\.\/\/notes\.txt/],
  [
    "changes one file in two parts",
    [...CHANGE, "*** Update File: .//notes.txt", "@@", "-2", "+evil"],
    "unclear",
    /notes\.txt.*\.\/\/notes\.txt/,
  ],
  ["names a file with a control character", ["*** Add File: a\u001b.txt", "+a"], "unclear", /a‹U\+001B›\.txt/],
  ["has a line out of place", [...CHANGE, "*** Add File: ../x", "oops"], "unclear", /High risk/],
  ["was too long to pass whole", [...CHANGE, `+${"x".repeat(2100)}`], "tooLong", /notes\.txt/],
] as const)("a patch that %s can only be denied", async (_, lines, note, shows) => {
  const app = shared();
  const agent = await askCodex(app, patch(...lines));

  await app.button("Open its window").waitFor();
  const shown = (await card(app).textContent()) ?? "";
  expect(shown).toContain(cards[note].en);
  expect(shown).toMatch(shows);
  expect(await app.button("Approve").count()).toBe(0);
  await app.button("Deny").click();
  expect(await reply(agent)).toBe(DENY);
});

// As Codex 0.177.3 sent them for a patch that the model ran through its shell with a `workdir`: only the reports of its
// start give that folder, and Codex applies the patch there. Its request gives the session's.
const SHELL_SESSION = {
  session_id: "01a2c8ea-53f1-7050-9156-aa20a9514f83",
  turn_id: "01a2c8ea-5408-7fd1-ba90-62c8f96bede2",
  model: "scripted",
  permission_mode: "default",
};
const SHOP = "C:\\code\\shop";
const SUB = `${SHOP}\\sub`;

async function askFromSub(app: Quillet, command: string): Promise<Program> {
  const tell = (event: string, members: object) =>
    app.hook(["--agent", "codex", event], { ...SHELL_SESSION, hook_event_name: event, ...members }).finished();
  await tell("PreToolUse", {
    cwd: SUB,
    tool_name: "Bash",
    tool_input: { command: `apply_patch <<'EOF'\n${command}\nEOF\n` },
    tool_use_id: "call_4",
  });
  await tell("PreToolUse", {
    cwd: SUB,
    tool_name: "apply_patch",
    tool_input: { command },
    tool_use_id: "01a2c8ea-65f2-7351-974f-5c9ea5fd2ee2",
    parent_tool_use_id: "call_4",
    workspace_cwd: SHOP,
    tool_target_is_remote: false,
  });
  // The page must know where the patch starts before it is asked.
  await until("the patch's start on the page", () =>
    app.events
      .all<{ tool_name?: string; tool_input?: { command?: string } }>("hook")
      .some((hook) => hook.tool_name === "apply_patch" && hook.tool_input?.command === command),
  );
  const request = { ...SHELL_SESSION, cwd: SHOP, hook_event_name: "PermissionRequest" };
  return ask(app, () =>
    app.hook(["--agent", "codex", "PermissionRequest"], {
      ...request,
      tool_name: "apply_patch",
      tool_input: { command },
    }),
  );
}

test.each([
  [
    "moves a file onto itself there, which can only be denied",
    patch("*** Update File: a.txt", "*** Move to: ../sub/a.txt", "@@", "-two", "+2"),
    ["sub/a.txt", "sub/a.txt"],
    false,
  ],
  ["adds a file there, shown where it lands", patch("*** Add File: x.txt", "+x"), ["sub/x.txt"], true],
] as const)("a patch that Codex's shell applies in another folder %s", async (_, command, paths, approvable) => {
  const app = shared();
  const agent = await askFromSub(app, command);

  await card(app).getByText("Codex wants to edit a file").waitFor();
  expect(await card(app).locator(".card-path").allTextContents()).toEqual(paths);
  expect(await card(app).locator(".card-risk").textContent()).toBe("Check thisChanges a file in this project");
  expect(await app.button("Approve").count()).toBe(approvable ? 1 : 0);
  await app.button("Deny").click();
  expect(await reply(agent)).toBe(DENY);
});

test("the agents panel tells which file a patch edits, and counts its lines once applied", async () => {
  const app = await startQuillet();
  const tell = (event: string, command: string) =>
    app.hook(["--agent", "codex", event], codexEvent(event, command)).finished();
  await tell("UserPromptSubmit", "");
  await tell("PreToolUse", patch(...SEVERAL));
  // Without connected agents the island begins with a panel open: the first of them is the agents'.
  await app.page.locator(".panel-navigation button").first().click();
  await app.page.getByText("Editing notes.txt (+3)").waitFor();
  await app.screenshot("agents/codex-patch-editing");

  await tell("PostToolUse", patch(...SEVERAL));
  // A patch of a real size is counted whole; one too large to pass whole is not counted at all.
  const added = (count: number) => Array.from({ length: count }, (_, line) => `+line ${line}`);
  await tell("PostToolUse", patch("*** Add File: large.txt", ...added(1_000)));
  await tell("PostToolUse", patch("*** Add File: huge.txt", ...added(30_000)));
  await app.hook(["--agent", "codex", "Stop"], { ...codexEvent("Stop", ""), tool_name: undefined }).finished();
  await app.page.getByText("5 files changed, +1004 −2").waitFor();
});

test.for([
  { theme: "light", language: "en" },
  { theme: "dark", language: "tr" },
] as const)("patch cards fit the island ($theme, $language)", async ({ theme, language }) => {
  const app = await startQuillet({ settings: { theme, language } });
  for (const [name, lines] of [
    ["one-file", CHANGE],
    ["several-files", SEVERAL],
    ["file-named-twice", [...CHANGE, ...CHANGE]],
    ["moved-onto-itself", ONTO_ITSELF],
  ] as const) {
    const agent = await askCodex(app, patch(...lines));
    await card(app).locator(".card-file").first().waitFor();
    await expect.poll(() => card(app).locator("button:disabled").count()).toBe(0);
    await app.screenshot(`cards/codex-${theme}-${language}-${name}`);
    const overflow = await card(app).evaluate(
      (box) => [box, ...box.querySelectorAll("*")].filter((each) => each.scrollWidth > each.clientWidth + 1).length,
    );
    expect(overflow, name).toBe(0);
    // The last file's heading, where what becomes of it is said, once its lines have been scrolled to.
    await card(app)
      .locator(".card-edit")
      .evaluate((box) => box.scrollTo(0, box.scrollHeight));
    await app.screenshot(`cards/codex-${theme}-${language}-${name}-end`);
    await app.button(cards.deny[language]).click();
    expect(await reply(agent)).toBe(DENY);
  }
});
