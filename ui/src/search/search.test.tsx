import { act } from "preact/test-utils";
import { expect, test } from "vitest";
import type { SearchRow, Settings, WindowEntry } from "../bridge/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Search } from "./search.tsx";
import { SearchPanel } from "./search-panel.tsx";

const row = (name: string, kind: SearchRow["kind"] = "file"): SearchRow => ({ id: name, name, kind, place: "docs" });
const found = (rows: SearchRow[], ready = true) => ({ rows, ready, count: 9 });
const shown = (id: string, minimized = false): WindowEntry => ({
  id,
  title: id,
  app: "App",
  icon: null,
  minimized,
  front: false,
});

async function openSearch(settings: Partial<Settings> = {}, windows: WindowEntry[] = []) {
  const { store, host } = testStore(settings);
  host.reply("windows_list", windows);
  const search = new Search(store);
  await store.start();
  const root = mount(store, () => store.shows("search") && <SearchPanel search={search} />);
  store.openPanel("search");
  await pass();
  const field = () => root.querySelector("input") as HTMLInputElement;
  return {
    store,
    host,
    root,
    field,
    texts: (selector: string) => [...root.querySelectorAll(selector)].map((element) => element.textContent),
    async type(text: string) {
      field().value = text;
      field().dispatchEvent(new Event("input"));
      await pass();
    },
    press(...keys: string[]) {
      for (const key of keys) {
        act(
          () =>
            void document.activeElement?.dispatchEvent(
              new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }),
            ),
        );
      }
    },
  };
}

test("the first opening switches the index on, and only the newest query's reply is shown", async () => {
  const { store, host, type, texts } = await openSearch();
  expect(store).toMatchObject({ typing: true, settings: { search: "on" } });

  host.replyWith("search_query", ({ text }) => {
    const delay = text === "abc" ? 10 : 50;
    return new Promise((answer) => setTimeout(answer, delay, found([row(`${text}.md`)])));
  });
  for (const text of ["a", "ab", "abc"]) await type(text);
  await pass(100);
  expect(texts(".search-result b")).toEqual(["abc.md"]);
});

test("the keyboard chooses, opens and goes back", async () => {
  const { store, host, root, field, type, press } = await openSearch();
  await type("failing");
  press("ArrowDown", "Enter");
  expect(root.textContent).not.toContain("Nothing is called");

  host.reply("search_query", found([]));
  await type(" none ");
  expect(root.textContent).toContain("Nothing is called “none”.");
  root.querySelector<HTMLElement>(".segment button")?.focus();
  press("Escape");
  expect(field().value).toBe("");
  press("Escape");
  expect(store.mode).toBe("rest");

  store.openPanel("search");
  host.reply("search_query", found([row("a"), row("b"), row("c")]));
  await type("x");
  press("ArrowUp", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp", "Enter");
  expect(host.callsTo("search_open")).toEqual([{ id: "b" }]);
  expect(store.mode).toBe("rest");
});

test("while the disk is walked the query is repeated, and the chosen row stays chosen", async () => {
  const { host, root, type, press, texts } = await openSearch();
  host.reply("search_query", found([row("a"), row("b")], false));
  await type("x");
  press("ArrowDown");
  expect(root.textContent).toContain("Looking through the disk");

  host.reply("search_query", found([row("new"), row("a"), row("b")]));
  await pass(10_000);
  expect(host.callsTo("search_query")).toHaveLength(2);
  expect(root.textContent).not.toContain("Looking through the disk");
  expect(texts(".search-result.tile b")).toEqual(["b"]);
});

test.each(["switched off", "closed"])("a search that is %s waits for no index", async (state) => {
  const { store, host, root, type } = await openSearch({ search: state === "closed" ? "on" : "off" });
  host.reply("search_query", found([], false));
  await type("x");
  if (state === "closed") store.go("rest");
  await pass(10_000);
  expect(host.callsTo("search_query")).toHaveLength(1);
  expect(root.textContent).not.toContain("Looking through the disk");
});

test("files of one type share an icon, but programs and folders do not", async () => {
  const { host, type } = await openSearch();
  const files = ["a.pdf", "b.PDF", "a.exe", "b.exe", "main.js"].map((name) => row(name));
  host.reply("search_query", found([...files, row("next.js", "folder")]));
  await type("x");
  expect(host.callsTo("search_icon").map(({ id }) => id)).toEqual(["a.pdf", "a.exe", "b.exe", "main.js", "next.js"]);
});

test("open windows are pictured, raised and closed, and one that will not close comes back", async () => {
  const { store, host, root, texts } = await openSearch({}, [shown("editor"), shown("mail", true)]);
  const click = (selector: string) => act(() => root.querySelector<HTMLElement>(selector)?.click());
  expect(host.callsTo("window_picture")).toEqual([{ id: "editor" }]);

  for (const closes of [false, true]) {
    host.reply("window_close", closes);
    click(".search-close");
    expect(texts(".search-title .line")).toEqual(["mail"]);
    await pass();
    expect(texts(".count")).toEqual([closes ? "1" : "2"]);
  }
  click(".search-raise");
  expect(host.callsTo("window_show")).toEqual([{ id: "mail" }]);
  expect(store.mode).toBe("rest");
});
