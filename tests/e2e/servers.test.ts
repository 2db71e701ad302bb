// Real listeners and terminals, through the real program and the servers panel.

import { expect, test } from "vitest";
import type { SavedCommand, ServerEntry } from "../../ui/src/bridge/index.ts";
import { type Quillet, type Step, sharedQuillet } from "./harness/index.ts";

const HOSTILE_FOLDER = "C:\\src\\a;calc & b";

const app = sharedQuillet({
  files: {
    "C:\\WindowsProjects\\shop\\package.json": { scripts: { build: "", dev: "" } },
    "C:\\WindowsProjects\\shop\\src\\main.js": "",
    [`${HOSTILE_FOLDER}\\go.mod`]: "",
  },
});

const servers = () => app().call<ServerEntry[]>("servers_list");
const listen = (port: number): Step => ({ do: "listen", address: app().home.loopback, port });
const launch = (commandLine: string): Step => ({ do: "launch", commandLine, wait: false });
const stay: Step = { do: "stay" };

async function processIds({ home }: Quillet): Promise<number[]> {
  const { stdout } = await home.run("C:\\windows\\system32\\wbem\\wmic.exe", ["process", "get", "processid"]);
  return (stdout.replaceAll("\0", "").match(/\d+/g) ?? []).map(Number);
}

test("a server is listed and stopped with its children, and bystanders live", async () => {
  const { home, page } = app();
  const worker = home.recorder("C:\\bin\\esbuild.exe", [stay]);
  const shell = home.recorder("C:\\bin\\bash.exe", [launch(worker.path), stay]);
  const browser = home.recorder("C:\\bin\\browser.exe", [listen(4100), stay]);
  const node = home.recorder("C:\\bin\\node.exe");
  const folder = "C:\\WindowsProjects\\shop\\src";
  node.start([listen(3000), listen(9229), launch(shell.path), launch(browser.path), stay], { folder });
  node.start([listen(5173), stay], { folder: HOSTILE_FOLDER });
  node.start([listen(4200), stay], { folder: "C:\\windows\\system32" });
  home.start(node.path, ["--steps", JSON.stringify([listen(4300), stay]), "@openai/codex"], { folder });
  await node.waitFor("stay", 3);
  const children = await Promise.all([worker, shell, browser].map(async (child) => (await child.waitFor("stay")).pid));

  const listed = await servers();
  expect(listed).toMatchObject([
    { port: 3000, name: "shop", folder: "C:\\WindowsProjects\\shop", program: "node" },
    { port: 5173, folder: HOSTILE_FOLDER },
  ]);
  expect(await app().call("server_stop", { id: listed[1]?.id.replace(/-\d+-/, "-1-") })).toBe(false);

  await page.locator(".panel-navigation button").last().click();
  await app().button("Stop").first().click();
  await app().screenshot("servers-running");
  await app().button("Stop it").click();

  await app().waitForLog(/servers: port 3000 stopped, 3 process\(es\)/);
  await expect.poll(() => page.locator(".servers-words b").allTextContents()).toEqual(["localhost:5173"]);
  const family = [Number.parseInt(listed[0]?.id ?? "", 10), ...children];
  const living = async () => (await processIds(app())).filter((id) => family.includes(id));
  await expect.poll(living).toEqual(children.slice(2));
});

test("a command is saved and run by keys alone, and a folder's name starts nothing", async () => {
  const { home, page } = app();
  const terminal = home.recorder("%LOCALAPPDATA%\\Microsoft\\WindowsApps\\wt.exe");
  await app().call("command_add", { command: "go vet", folder: HOSTILE_FOLDER });
  const press = async (...keys: string[]) => {
    for (const key of keys) await page.keyboard.press(key);
  };
  const focused = () => page.locator(":focus").textContent();

  await page.locator(".panel-navigation button").first().click();
  await press(...Array(7).fill("Tab"), "Enter");
  await app().button("go vet").waitFor();
  await app().button("Add").press("Enter");
  await app().button("a;calc & b").waitFor();
  await press("Tab", "Enter");
  await app().button("go run .").waitFor();
  await page.keyboard.type('echo "a;b"');
  await app().screenshot("servers-form");
  await press("Enter");
  await expect.poll(focused).toBe("Add");
  await press("Tab", "Tab", "Tab", "Enter");

  expect(await terminal.waitFor("start")).toMatchObject({
    arguments: ["-d", "C:\\src\\a\\;calc & b", expect.stringMatching(/system32\\cmd\.exe$/i), "/k", 'echo "a\\;b"'],
    folder: HOSTILE_FOLDER,
  });
  expect(app().calls.all("focus_window").at(-1)).toMatchObject({ focused: true });
  await press("Escape");
  await page.locator(".panel").waitFor({ state: "detached" });
});

test("without a working terminal, the system's shell runs the command as it was typed", async () => {
  const { home } = app();
  home.write("%LOCALAPPDATA%\\Microsoft\\WindowsApps\\wt.exe", "broken");
  const planted = home.recorder("C:\\src\\b&c\\cmd.exe");
  const tool = home.recorder("C:\\bin\\tool.exe");
  await app().call("command_add", { command: `${tool.path} "a;b c" & exit`, folder: "C:\\src\\b&c" });
  const id = (await app().call<SavedCommand[]>("commands_list")).at(-1)?.id;

  expect(await app().call("command_run", { id })).toBe(true);

  expect(await tool.waitFor("start")).toMatchObject({ arguments: ["a;b c"], folder: "C:\\src\\b&c" });
  expect(planted.records("start")).toEqual([]);
  expect(await app().call("command_run", { id: "unknown" })).toBe(false);
});
