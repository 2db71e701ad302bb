import { act } from "preact/test-utils";
import { expect, onTestFinished, test, vi } from "vitest";
import type { HookMessage, ShelfRow } from "../bridge/index.ts";
import { Approvals } from "../cards/index.ts";
import { Sessions } from "../sessions/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Shelf } from "./shelf.tsx";
import { extensionLabel } from "./tile.tsx";

const row = (id: string, more: Partial<ShelfRow> = {}): ShelfRow => ({
  id,
  name: id,
  kind: id.endsWith(".png") ? "picture" : "file",
  size: 2048,
  at: 0,
  missing: false,
  ...more,
});

async function startShelf(files: ShelfRow[] = [], shots: ShelfRow[] = []) {
  const { store, host } = testStore();
  host.reply("shelf_list", { files, shots });
  const sessions = new Sessions(store);
  new Approvals(store, sessions);
  const shelf = new Shelf(store, sessions);
  const listening = vi.spyOn(window, "addEventListener");
  await store.start();
  const listeners = [...listening.mock.calls];
  onTestFinished(() => {
    for (const [type, listener] of listeners) window.removeEventListener(type, listener);
  });
  const root = mount(store, () => store.shows("shelf") && store.extensions.panel("shelf")?.view());

  const button = (name: string) =>
    [...root.querySelectorAll("button")].find(({ textContent, title }) => [textContent, title].includes(name));
  const names = (selector: string) =>
    [...root.querySelectorAll<HTMLElement>(selector)].map((node) => node.textContent || node.title);
  const hook = (event: string, id: string, more: HookMessage = {}) =>
    host.emit("hook", { hook_event_name: event, session_id: id, cwd: `C:\\code\\${id}`, ...more });
  async function open() {
    store.openPanel("shelf");
    await pass();
  }
  async function click(...buttons: string[]) {
    for (const name of buttons) {
      act(() => button(name)?.click());
      await pass();
    }
  }
  function drag(type: string, target: EventTarget | null = document.body, types = ["Files"]) {
    const dataTransfer = { types, files: types.includes("Files") ? [new File([], "a")] : [] };
    target?.dispatchEvent(Object.assign(new Event(type, { bubbles: true }), { dataTransfer }));
  }
  return { store, host, shelf, root, button, names, hook, open, click, drag };
}

test("it is listed while it shows, and forgets picks that vanish or are left", async () => {
  const { store, host, shelf, open, click } = await startShelf([row("a"), row("b")]);
  await open();
  await click("a", "b");
  host.reply("shelf_list", { files: [row("b")], shots: [] });
  await pass(2000);
  expect([...shelf.picked]).toEqual(["b"]);

  store.openPanel("agents");
  await pass(10_000);
  expect(host.callsTo("shelf_list")).toHaveLength(2);
  await open();
  expect(shelf.picked.size).toBe(0);
});

test("the actions suit what is picked, and a kept screenshot counts once", async () => {
  const files = [row("shot.png"), row("a.txt"), row("lost", { missing: true })];
  const { host, names, open, click } = await startShelf(files, [row("shot.png"), row("new.png")]);
  await open();
  expect(names(".shelf-tile > .icon").slice(2)).toEqual(["Take off the shelf", "Keep on the shelf"]);
  expect(host.callsTo("shelf_thumb").map(({ id }) => id)).toEqual(["shot.png", "a.txt", "new.png"]);

  await click("lost");
  expect(names(".shelf-bar")).toEqual([]);
  await click("shot.png");
  expect(names(".shelf-bar button")).toEqual([
    "Send to an agent",
    "Edit",
    "Copy text from image",
    "Copy",
    "Show in folder",
  ]);
  await click("a.txt");
  expect(names(".shelf-status, .shelf-bar button")).toEqual(["2 selected", "Send to an agent", "Copy"]);
  await click("Copy");
  expect(host.callsTo("shelf_copy")).toEqual([{ ids: ["shot.png", "a.txt"] }]);
  expect(names(".shelf-status")).toEqual(["That didn't work. The file may have moved."]);
  await pass(9000);
  expect(names(".shelf-status")).toEqual(["2 selected"]);
});

test("files go to the one session at once, or to the chosen one of those that can take them", async () => {
  const { host, names, hook, open, click } = await startShelf([row("a"), row("b")]);
  hook("UserPromptSubmit", "shop");
  await open();
  host.reply("shelf_send", "pasted");
  await click("a", "Send to shop");
  expect(names(".shelf-status")).toEqual(["In shop’s prompt. Press Enter there to send it."]);

  await pass(1000);
  for (const id of ["blog", "closed"]) hook("UserPromptSubmit", id);
  hook("SessionEnd", "closed");
  await click("Send to an agent", "b");
  expect(names(".shelf-send")).toEqual(["Send to an agent"]);
  await click("Send to an agent");
  expect(names(".shelf-send")).toEqual(["blog", "shop"]);
  await click("blog");
  expect(host.callsTo("shelf_send")[1]).toEqual({
    ids: ["a", "b"],
    agent: "",
    sessionId: "blog",
    cwd: "C:\\code\\blog",
  });
});

test.for<[() => unknown, string]>([
  [() => "two\n words", "Text copied: two words"],
  [() => "", "There is no text in this image."],
  [() => Promise.reject("language"), "Windows has no language"],
  [() => Promise.reject("failed"), "That didn't work."],
])("copying a picture's text tells how it went (%#)", async ([answer, note]) => {
  const { host, shelf } = await startShelf();
  host.replyWith("shelf_text", answer);
  await shelf.copyText("a.png");
  expect(shelf.shelfNote).toContain(note);
});

test("a drag takes all picked tiles or the unpicked one alone, and its click picks nothing", async () => {
  const { store, host, shelf, button, open, click } = await startShelf([row("a"), row("b"), row("c")]);
  const pull = (name: string, clientX: number) => {
    button(name)?.dispatchEvent(new PointerEvent("pointerdown", { button: 0, bubbles: true }));
    button(name)?.dispatchEvent(new PointerEvent("pointermove", { buttons: 1, clientX }));
  };
  await open();
  await click("a", "b");
  pull("b", 5);
  pull("b", 6);
  pull("c", 6);
  await click("c");

  expect(host.callsTo("shelf_drag")).toEqual([{ ids: ["a", "b"] }, { ids: ["c"] }]);
  expect([store.pressed, shelf.picked.has("c")]).toEqual([false, false]);
  await pass(400);
  await click("c");
  expect(shelf.picked.has("c")).toBe(true);
});

test("a drop on a session's zone picks exactly the new files and sends them", async () => {
  const { store, host, shelf, root, hook, drag } = await startShelf();
  let answerStale = (_list: unknown) => {};
  host.replyWith("shelf_list", () => new Promise((resolve) => (answerStale = resolve)));
  hook("UserPromptSubmit", "shop");
  drag("dragenter");
  drag("dragover", root.querySelector("[data-session] .mark"));
  expect(root.querySelector(".lit")?.textContent).toContain("shop");
  drag("drop", root.querySelector("[data-session]"));

  host.reply("shelf_list", { files: [row("a"), row("b"), row("old")], shots: [] });
  host.emit("shelf-dropped", ["a", "b"]);
  await pass();
  answerStale({ files: [row("old")], shots: [] });
  await pass();

  expect(host.drops).toHaveLength(1);
  expect([...shelf.picked]).toEqual(["a", "b"]);
  expect(host.callsTo("shelf_send")).toMatchObject([{ ids: ["a", "b"], sessionId: "shop" }]);
  await pass(5000);
  expect(store.mode).toBe("rest");
});

test("a card gives way to dragged files and comes back, but not to dragged text", async () => {
  const { store, hook, drag } = await startShelf();
  const ask = (id: string) => hook("PermissionRequest", id, { request_id: id, tool_name: "Bash" });
  ask("shop");
  for (const type of ["dragover", "drop"]) drag(type, document.body, ["text/plain"]);
  await pass(5000);
  expect(store.mode).toBe("card");

  drag("dragover");
  ask("blog");
  await pass(1499);
  expect(store.shows("shelf")).toBe(true);
  await pass(1);
  expect(store.mode).toBe("card");
});

test("files that leave the window let the island rest", async () => {
  const { store, drag } = await startShelf();
  drag("dragover");
  drag("dragleave");
  await pass(300);
  expect(store.mode).toBe("rest");
});

test("a sheet shows a short extension whole and a long one's beginning", () => {
  const names = ["a.b.docx", "a.sqlite", "a.c++x", ".gitignore", "README"];
  expect(names.map(extensionLabel)).toEqual(["DOCX", "SQL", "C++", "", ""]);
});
