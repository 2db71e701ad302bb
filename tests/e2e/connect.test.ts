import { lstatSync, mkdirSync, symlinkSync } from "node:fs";
import { expect, test } from "vitest";
import { type Quillet, startQuillet } from "./harness/index.ts";

const claudeSettings = ".claude/settings.json";

interface Row {
  id: string;
  path: string;
  installed: boolean;
  outdated: boolean;
}

async function write(app: Quillet, family: string, agent?: string, install = true) {
  const { fingerprint } = await app.call<{ fingerprint: string }>(`${family}_preview`, { agent, install });
  return app.call<string>(`${family}_apply`, { agent, install, fingerprint });
}

test("the command written from the panel reaches the island, whatever the profile is called", async () => {
  const app = await startQuillet({ user: "O'Brien $x" });

  await app.button("Claude Code: Connect").click();
  await app.page.getByText("Claude Code: This will change").waitFor();
  expect(app.home.exists(claudeSettings)).toBe(false);

  app.home.write(claudeSettings, { model: "mine" });
  await app.button("Write the change").click();
  expect(await app.page.getByRole("alert").textContent()).toContain("changed since the preview");
  await app.button("Cancel").click();
  await app.button("Claude Code: Connect").click();
  await app.button("Write the change").click();
  await app.page.getByText("Connected", { exact: true }).waitFor();

  const written = app.home.readJson<{ hooks: { Stop: [{ hooks: [{ command: string }] }] } }>(claudeSettings);
  const shellCommand = `wine ${written.hooks.Stop[0].hooks[0].command}`;
  const outcome = await app.home.startOnHost("bash", ["-c", shellCommand], { input: { session_id: "s1" } }).finished();
  expect(outcome).toHaveEndedWith(0);
  expect(await app.events.next("hook")).toMatchObject({ hook_event_name: "Stop", session_id: "s1" });
});

test("a file that is not there yet or empty only gains lines, and a copy is promised only of a file that is", async () => {
  const app = await startQuillet();
  const look = async (name: string) => {
    await app.button("Claude Code: Connect").click();
    const diff = app.page.locator(".connect-diff");
    await diff.waitFor();
    await app.screenshot(`connect/preview-${name}`);
    const lines = (await diff.locator("> div").allTextContents()).filter((line) => line.trim());
    const removed = await diff.locator(".del").count();
    const backup = await app.page.getByText("A copy of the old file is kept next to it.").count();
    await app.button("Cancel").click();
    return { lines, removed, backup };
  };

  const fresh = await look("new");
  expect(fresh).toMatchObject({ removed: 0, backup: 0 });
  expect(fresh.lines.filter((line) => !line.startsWith("+ "))).toEqual([]);
  expect(fresh.lines.slice(0, 2)).toEqual(["+ {", '+   "hooks": {']);

  app.home.write(claudeSettings, "");
  const empty = await look("empty");
  expect(empty).toMatchObject({ removed: 0, backup: 1 });
  expect(empty.lines).toEqual(fresh.lines);

  app.home.write(claudeSettings, { model: "mine" });
  const existing = await look("existing");
  expect(existing).toMatchObject({ removed: 1, backup: 1 });
  expect(existing.lines.slice(0, 4)).toEqual(["  {", '-   "model": "mine"', '+   "model": "mine",', '+   "hooks": {']);
});

test("a plugin that would be removed shows each of its lines, and no line after its last", async () => {
  const app = await startQuillet();
  await write(app, "agent_hooks", "opencode");
  await app.page.reload();
  const plugin = app.home.read(".config/opencode/plugins/quillet.js");

  await app.button("OpenCode: Disconnect").click();
  const diff = app.page.locator(".connect-diff");
  await diff.evaluate((box) => box.scrollTo(0, box.scrollHeight));
  await app.screenshot("connect/preview-plugin-removed");

  const lines = await diff.locator("> div").allTextContents();
  const removed = plugin
    .trimEnd()
    .split("\n")
    .map((line) => `- ${line}`.trimEnd());
  expect(lines.map((line) => line.trimEnd())).toEqual(["The file is removed.", ...removed]);
});

test("a connection to a helper that lay elsewhere opens the panel and is updated there", async () => {
  const group = (command: string) => ({ hooks: { Stop: [{ hooks: [{ command }] }] } });
  const app = await startQuillet({ files: { ".codex/hooks.json": group("D:\\quillet-hook.exe --agent codex") } });
  await write(app, "hooks");
  await app.restart();
  expect(await app.call("boot")).toMatchObject({ outdated: true, settings: { hooksInstalled: true } });

  await app.button("Codex: Update").click();
  await app.button("Write the change").click();
  await app.button("Codex: Disconnect").waitFor();
  expect(await app.call("boot")).toMatchObject({ outdated: false });
});

test("connecting and disconnecting everything leaves all of the user's content as it was", async () => {
  // As text, because JavaScript's own numbers could not hold these.
  const users = JSON.stringify(
    {
      zebra: "şifre 日本語 🙂",
      statusLine: { command: "mine", padding: 0.1 },
      hooks: { Stop: [{ matcher: "*", hooks: [{ command: "lint" }] }], Custom: [{ command: "mine" }] },
      version: 1,
      ids: "IDS",
    },
    null,
    2,
  ).replace('"IDS"', "[\n    18446744073709551615,\n    -9223372036854775808\n  ]");
  const app = await startQuillet({ user: "O'Brien x" });
  const rows = () => app.call<Row[]>("agent_hooks_list");
  const files = (await rows()).flatMap((row) => row.path.split("\n"));
  const jsonFiles = [claudeSettings, ...files.filter((file) => file.endsWith(".json"))];
  for (const file of jsonFiles) app.home.write(file, `\uFEFF${users.replaceAll("\n", "\r\n")}`);

  await write(app, "hooks");
  await write(app, "status_line");
  for (const { id } of await rows()) await write(app, "agent_hooks", id);
  expect((await rows()).filter((row) => row.installed && !row.outdated)).toHaveLength(9);
  expect(await app.call("hooks_status")).toMatchObject({ installed: true, planRelayInstalled: true, hookReady: true });
  expect(await app.call("boot")).toMatchObject({ outdated: false });

  expect(await app.launchAgain("--quiet", "--disconnect")).toHaveEndedWith(0);
  for (const file of jsonFiles) expect(app.home.read(file), file).toBe(`${users}\n`);
  expect(files.filter((file) => !jsonFiles.includes(file) && app.home.exists(file))).toEqual([]);
  expect(app.log().match(/disconnected: /g)).toHaveLength(11);

  app.home.write(".cursor/hooks.json", '{"command": "quillet-hook --agent cursor",}');
  expect(await app.launchAgain("--disconnect")).toHaveEndedWith(1);
  expect(app.log()).toContain("still connected: cursor: ");
});

test("a settings file that is a link stays one, and the file it leads to takes the change", async () => {
  const app = await startQuillet();
  const target = "dotfiles/claude.json";
  app.home.write(target, '{"model":"mine"}');
  mkdirSync(app.home.hostPath(".claude"));
  symlinkSync("../dotfiles/claude.json", app.home.hostPath(claudeSettings));

  const backup = await write(app, "hooks");
  expect(lstatSync(app.home.hostPath(claudeSettings)).isSymbolicLink()).toBe(true);
  expect(app.home.readJson(target)).toMatchObject({ model: "mine", hooks: { Stop: [expect.anything()] } });
  expect(app.home.list(".claude")).toEqual([
    "settings.json",
    expect.stringMatching(/^settings\.json\.bak-\d{8}-\d{6}$/),
  ]);
  expect(backup).toMatch(/\\\.claude\\settings\.json\.bak-/);
  expect(app.home.read(`.claude/${app.home.list(".claude")[1]}`)).toBe('{"model":"mine"}');

  await write(app, "hooks", undefined, false);
  expect(lstatSync(app.home.hostPath(claudeSettings)).isSymbolicLink()).toBe(true);
  expect(app.home.read(target)).toBe('{\n  "model": "mine"\n}\n');
  expect(app.home.list("dotfiles")).toEqual(["claude.json"]);
});
