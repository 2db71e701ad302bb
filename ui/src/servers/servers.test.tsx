import { expect, test } from "vitest";
import { ComputerFigures } from "../devices/index.ts";
import { Sessions } from "../sessions/index.ts";
import { mount, pass, TEST_START, testStore } from "../store/testing.ts";
import { Servers } from "./index.ts";
import { ServersPanel } from "./servers-panel.tsx";

const shop = { id: "8-1-3000", port: 3000, name: "shop", folder: "C:\\shop", since: TEST_START - 720_000, memory: 0 };
const saved = (id: string, command: string, folder = "C:\\shop") => ({ id, command, folder });

async function opened(commands = [saved("1", "npm test")]) {
  const { store, host } = testStore();
  host.reply("servers_list", [shop]).reply("commands_list", commands);
  const model = new Servers(store, new Sessions(store), new ComputerFigures(store));
  await store.start();
  store.openPanel("servers");
  const root = mount(store, () => <ServersPanel model={model} />);
  await pass();

  async function click(name: string) {
    const named = (button: Element) => (button.getAttribute("aria-label") ?? button.textContent)?.startsWith(name);
    const button = [...root.querySelectorAll("button")].find(named);
    if (!button) throw new Error(`No button "${name}" in: ${root.textContent}`);
    button.click();
    await pass();
  }
  const texts = (selector: string) => [...root.querySelectorAll(selector)].map((element) => element.textContent);
  return { store, host, model, click, texts };
}

test("the servers are followed only while the panel shows, and a failed read keeps them", async () => {
  const { store, host, texts } = await opened();
  host.fail("servers_list", "busy");
  store.openPanel("servers");
  await pass(5000);
  expect(texts(".servers-words")).toEqual(["localhost:3000shop, 12 min"]);
  store.openPanel("agents");
  await pass(5000);
  expect(host.callsTo("servers_list")).toHaveLength(4);
});

test("a stop asks first, and says when it failed", async () => {
  const { host, click, texts } = await opened();
  let answer = (_: boolean) => {};
  host.replyWith("server_stop", () => new Promise((resolve) => (answer = resolve)));
  await click("Stop");
  expect(host.callsTo("server_stop")).toEqual([]);
  await click("Stop it");
  expect(texts(".servers-words .soft")).toEqual(["Stopping"]);
  answer(false);
  await pass();
  expect(texts(".servers-words .soft")).toEqual(["It didn't stop. It may need admin rights."]);
});

test("a risky command runs only on the second click, and a failed call is no success", async () => {
  const { host, click, texts } = await opened([saved("1", "npm test"), saved("2", "rm -rf dist", "c:\\SHOP")]);
  expect(texts(".servers-place")).toEqual([]);
  host.fail("command_run", "broken");
  await click("rm -rf");
  await click("npm test");
  expect(texts(".error")).toEqual(["It could not be run. The folder may have moved."]);
  host.reply("command_run", true);
  await click("Run it");
  expect(host.callsTo("command_run")).toEqual([{ id: "1" }, { id: "2" }]);
  expect(texts(".error")).toEqual([]);
});

test("the form offers four likely projects and what is not saved yet, and stays after a failed save", async () => {
  const { host, click, texts } = await opened(
    ["c:\\SHOP", "C:\\a", "C:\\b"].map((folder) => saved(folder, "npm test", folder)),
  );
  host.replyWith("project_folder", ({ folder }) => (folder === "C:\\blog\\src" ? "C:\\blog" : ""));
  host.reply("command_suggestions", ["npm run dev", "npm test"]).fail("command_add", "broken");
  for (const cwd of ["C:\\docs", "C:\\blog\\src"]) {
    host.emit("hook", { hook_event_name: "UserPromptSubmit", session_id: cwd, cwd });
    await pass(10);
  }
  await click("Add");
  expect(texts(".servers-form button")).toEqual(["blog", "docs", "shop", "a", "Choose a folder"]);
  await click("shop");
  expect(texts(".servers-form button")).toEqual(["npm run dev"]);
  await click("npm run dev");
  expect(texts(".servers-form p")).toEqual(["It wasn't saved. At most 24 commands, one line each."]);
  host.reply("command_add", true);
  await click("npm run dev");
  expect(host.callsTo("command_add").at(-1)).toEqual({ command: "npm run dev", folder: "C:\\shop" });
  expect(texts(".servers-form")).toEqual([]);
});

test("the island stays open behind the folder dialog, and closes a while after it", async () => {
  const { store, host, click } = await opened();
  let answer = (_: null) => {};
  host.replyWith("pick_folder", () => new Promise((resolve) => (answer = resolve)));
  await click("Add");
  await click("Choose a folder");
  await pass(1000);
  store.clickedAway();
  answer(null);
  await pass(7900);
  expect(store.mode).toBe("panel");
  await pass(200);
  expect(store.mode).toBe("rest");
});
