// What reaches the programs that Quillet starts, whatever a folder is called.

import { expect, test } from "vitest";
import { Desk, key, sharedQuillet, withoutViews } from "./harness/index.ts";

const HOSTILE_FOLDERS = ["C:\\w\\a&calc", "C:\\w\\a;calc", "C:\\w\\a b ^(c) !d!\\", "C:\\w\\ş,ğ='"];

const app = sharedQuillet({
  env: { WINEPATH: "C:\\tools" },
  files: Object.fromEntries(HOSTILE_FOLDERS.map((folder) => [`${folder}\\file.txt`, ""])),
  beforeLoad: withoutViews,
});

test("a batch-file editor gets a hostile name as one argument", async () => {
  const editor = app().home.recorder("C:\\editor.exe");
  const calc = app().home.recorder("C:\\tools\\calc.exe");
  app().home.write("C:\\tools\\code.cmd", `@${editor.path} %*\r\n`);

  const calls = [
    ...HOSTILE_FOLDERS.map((path) => ["open_in_vscode", { path }] as const),
    ["open_session", { sessionId: "unknown", path: "C:\\w" }],
    ["open_file_in_vscode", { path: "C:\\w\\a&calc\\file.txt" }],
  ] as const;
  for (const path of ["C:\\w\\missing", ".", "--help"]) {
    expect(await app().call("open_in_vscode", { path })).toBe(false);
    expect(await app().call("open_file_in_vscode", { path })).toBe(false);
  }
  for (const [index, [command, args]] of calls.entries()) {
    expect(await app().call(command, args)).toBe(true);
    expect((await editor.waitFor("start", index)).arguments).toEqual([args.path]);
  }
  expect(calc.records("start")).toEqual([]);
  app().home.remove("C:\\tools\\code.cmd");
});

test("without an editor of the user's, the folder opens in Explorer", async () => {
  const stranger = app().home.recorder("C:\\tools\\zed.exe");
  app().home.remove("C:\\windows\\explorer.exe");
  const explorer = app().home.recorder("C:\\windows\\explorer.exe");

  expect(await app().call("open_file_in_vscode", { path: "C:/w/ş,ğ='/file.txt" })).toBe(false);

  expect((await explorer.waitFor("start")).commandLine).toMatch(/ "C:\\w\\ş,ğ='"$/);
  expect(stranger.records("start")).toEqual([]);
});

test("a session starts in PowerShell, or in Windows Terminal, with its prompt in a file", async () => {
  const run = "& (Get-Command claude -CommandType Application -TotalCount 1)";
  const shell = app().home.recorder("C:\\tools\\pwsh.exe");
  const alias = app().home.write("%LOCALAPPDATA%\\Microsoft\\WindowsApps\\wt.exe", "broken");
  expect(await app().call("launch_session", { folder: "C:\\w\\missing", prompt: "" })).toBe(false);
  expect(await app().call("launch_session", { folder: "C:\\w", prompt: "" })).toBe(true);
  expect(await shell.waitFor("start")).toMatchObject({
    arguments: ["-NoExit", "-NoLogo", "-Command", run],
    folder: "C:\\w",
  });
  expect(app().log()).toMatch(/Windows Terminal didn't start: .*launch: Claude Code in w with PowerShell/s);

  const terminal = app().home.recorder(alias);
  for (const [index, folder] of HOSTILE_FOLDERS.entries()) {
    expect(await app().call("launch_session", { folder, prompt: '--say "ç"; calc' })).toBe(true);
    const words = (await terminal.waitFor("start", index)).arguments;
    const file = /'(.*?quillet-prompt-[0-9a-f]{16}\.txt)'/.exec(words.at(-1) ?? "")?.[1] ?? "";
    expect(words).toEqual([
      ...["-d", folder.replace(";", "\\;"), shell.path, "-NoExit", "-NoLogo", "-Command"],
      `$env:QUILLET_PROMPT = Get-Content -LiteralPath '${file}' -Raw -Encoding UTF8\\; ` +
        `Remove-Item -LiteralPath '${file}'\\; ${run} $env:QUILLET_PROMPT`,
    ]);
    expect(app().home.read(file)).toBe(" --say 'ç'; calc");
  }
});

test("the Claude desktop app is started from its folder, and only raised once it runs", async () => {
  expect(await app().call("open_claude_desktop")).toBe(false);
  const desktop = app().home.recorder("%LOCALAPPDATA%\\AnthropicClaude\\claude.exe", [
    { do: "window", title: "Claude" },
  ]);

  expect(await app().call("open_claude_desktop")).toBe(true);
  await desktop.waitFor("window");
  expect(await app().call("open_claude_desktop")).toBe(true);

  expect(desktop.records("start")).toHaveLength(1);
});

test("the folder picker begins at the given folder, and answers null when it is cancelled", async () => {
  const ESCAPE = 0x1b;
  const desk = new Desk(app().home);
  async function pick(start: string, ...keys: number[]): Promise<unknown> {
    let open = true;
    const answer = app()
      .call("pick_folder", { start })
      .finally(() => (open = false));
    // Again and again, until the dialog is there to hear it.
    while (open) await desk.play({ do: "keys", keys });
    return answer;
  }

  expect(await pick("C:\\", key.backspace, "W".charCodeAt(0), key.enter)).toBe("C:\\w");
  expect(await pick("C:\\missing", ESCAPE)).toBeNull();
});
