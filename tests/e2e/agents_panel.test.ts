// Notes from the panel to an agent, through the real page, program and hook helper.

import { expect, test } from "vitest";
import { ask, Desk, key, type Quillet, sessionInTerminal, startQuillet } from "./harness/index.ts";

const tell = (app: Quillet, event: string, project: string, more = {}, args: string[] = []) =>
  app.hook([...args, event], { session_id: project, cwd: `C:\\code\\${project}`, ...more }).finished();

/** Without connected agents the island begins with a panel open, and it stays so while the pointer is on it. */
async function startAtPanel(settings = {}): Promise<Quillet> {
  const app = await startQuillet({ settings });
  await app.page.locator(".panel-navigation button").first().click();
  return app;
}

async function leaveNote(app: Quillet, text: string): Promise<void> {
  await app.button("Add next").click();
  await app.page.getByRole("textbox").fill(text);
  await app.page.keyboard.press("Enter");
  await app.page.getByRole("textbox").waitFor({ state: "detached" });
}

test("notes typed in the panel come out of Stop hooks in order, unless they are taken back", async () => {
  const app = await startAtPanel();
  await tell(app, "UserPromptSubmit", "shop", { prompt: "Fix the cart" });
  for (const text of ["run the tests", "never mind", "then commit"]) await leaveNote(app, text);
  await app.button("Take it back").nth(1).click();
  await expect.poll(() => app.page.getByRole("listitem").count()).toBe(2);

  const stop = async (version: string) => {
    const env = { AI_AGENT: `claude-code_${version}_agent` };
    return JSON.parse(
      (await app.hook(["Stop"], { session_id: "shop", stop_hook_active: false }, { env }).finished()).stdout,
    );
  };
  expect((await stop("2-1-162")).reason).toMatch(/\n\nrun the tests$/);
  await app.page.getByRole("button", { name: "run the tests" }).waitFor();
  expect((await stop("2-1-163")).hookSpecificOutput.additionalContext).toMatch(/\n\nthen commit$/);
  await app.page.getByRole("listitem").waitFor({ state: "detached" });
});

test("a note is pasted into its session's window, and the clipboard is the user's again", async () => {
  const app = await startAtPanel();
  const { home } = app;
  const terminal = await sessionInTerminal(app, "shop");
  await leaveNote(app, "çay   koy 🍵");
  await tell(app, "Stop", "shop", { background_tasks: [{ type: "subagent" }] });

  // A note for a session without a window is only copied, which stands for the user's own copy.
  await app.call("next_add", { session: "x", agent: "", project: "x", cwd: "", text: "the user's", from: "" });
  await app.button("Hand over").nth(1).click();
  await app.page.getByText("Its window wasn't found.").waitFor();
  const other = home.recorder("C:\\other.exe", [{ do: "window", title: "other", y: 700 }]);
  other.start();
  await other.waitFor("window");

  // On a busy machine the window may read the clipboard only after it has been put back.
  for (let paste = 0; ; paste++) {
    await app.button("Hand over").click();
    await app.page.getByText("In shop’s prompt.").waitFor();
    const { text } = await terminal.waitFor("paste", paste);
    if (text === "çay koy 🍵") break;
    expect(text).toBe("the user's");
    await app.call("next_add", { session: "shop", agent: "", project: "shop", cwd: "", text: "çay koy 🍵", from: "" });
  }

  const desk = new Desk(home);
  const pasteByHand = async () => {
    await desk.play({ do: "keys", keys: [key.ctrl, "V".charCodeAt(0)] });
    return terminal.records("paste").at(-1)?.text;
  };
  await expect.poll(pasteByHand).toBe("the user's");
  expect([...terminal.records("enter"), ...other.records("paste")]).toEqual([]);
});

test.for([
  { theme: "light", language: "en" },
  { theme: "dark", language: "tr" },
])("a full panel fits its frame ($theme, $language)", async ({ theme, language }) => {
  const app = await startAtPanel({ theme, language });
  const content = app.page.locator(".panel-content");
  const picture = (name: string) => app.screenshot(`agents/${theme}-${name}`);
  await content.locator(".empty").waitFor();
  await picture("empty");

  const long = "a-project-with-a-name-that-is-much-too-long-for-any-row-of-the-panel";
  const edit = { tool_name: "Edit", tool_input: { file_path: "C:\\a\\cart.ts", old_string: "a", new_string: "b\nc" } };
  await tell(app, "PreToolUse", "shop", edit);
  await tell(app, "UserPromptSubmit", long, { prompt: "Look into it. ".repeat(30) }, ["--agent", "codex"]);
  for (const event of ["PreToolUse", "PostToolUse", "Stop"]) await tell(app, event, "blog", edit);
  for (const event of ["UserPromptSubmit", "StopFailure"]) await tell(app, event, "api");
  const fetch = {
    hook_event_name: "BeforeTool",
    tool_name: "web_fetch",
    tool_input: { prompt: "Sum up https://docs.test/a" },
  };
  await tell(app, "PreToolUse", "guide", fetch, ["--agent", "gemini"]);
  for (const [session, text, from] of [
    ["shop", "Run the whole test suite, mend what fails, and then update the changelog", ""],
    ["shop", "Commit", "Ada's phone"],
    ["blog", "Publish the draft", ""],
    ["blog", "Tag the release", ""],
    ["docs", "Proofread the guide", "Ada's phone"],
  ]) {
    await app.call("next_add", { session, agent: "", project: session, cwd: "", text, from });
  }
  await content.locator("[aria-pressed]").click();
  await picture("working");
  await app.page.keyboard.press("Escape");

  await content.locator("li .pill").first().click();
  await app.page.getByRole("status").waitFor();
  await content.evaluate((box) => box.scrollTo(0, box.scrollHeight));
  await picture("done");

  const request = { session_id: "site", cwd: "C:\\site", tool_name: "Bash", tool_input: { command: "npm run deploy" } };
  await ask(app, () => app.hook(["PermissionRequest"], request));
  await app.page.locator(".card").waitFor();
  await app.launchAgain("--shortcut", "togglePanel");
  await content.locator(".tile").waitFor();
  await picture("waiting");
  expect(await content.evaluate((box) => box.scrollWidth - box.clientWidth)).toBe(0);
  // A long project gives way, and the agent's name stays whole beside it.
  const cutNames = content
    .locator(".agents-name")
    .evaluateAll((lines) =>
      lines.filter((line) => line.scrollWidth > line.clientWidth).map((line) => line.textContent),
    );
  expect(await cutNames).toEqual([]);
});
