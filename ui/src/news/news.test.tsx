import { expect, test } from "vitest";
import { IslandView } from "../island/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { News } from "./news.tsx";

async function island(notices = true) {
  const { store, host } = testStore({ notices });
  new News(store);
  await store.start();
  const root = mount(store, () => <IslandView store={store} />);
  const send = (id: number, title = `Notice ${id}`) =>
    host.emit("notice", { id, app: "Mail", title, text: "Hello", icon: "", at: Date.now() });
  const shownAfter = async (ms: number) => {
    await pass(ms);
    return root.querySelector(".news-title")?.textContent ?? store.mode;
  };
  return { store, host, root, send, shownAfter };
}

test("with notices off, one changes nothing", async () => {
  const { store, send } = await island(false);
  send(1);
  expect(store).toMatchObject({ mode: "rest", recent: [] });
});

test("of a burst the last five take turns, with a rest between them, until they are stale", async () => {
  const { send, shownAfter } = await island();
  for (const id of [1, 2, 3, 4, 5, 6]) send(id);
  for (const id of [2, 3, 4, 5]) {
    expect(await shownAfter(6999)).toBe(`Notice ${id}`);
    expect(await shownAfter(500)).toBe("rest");
    await pass(1);
  }
  expect(await shownAfter(0)).toBe("rest");
});

test("a notice waits for the island to rest, gives way to its newer self, and shows only once", async () => {
  const { store, send, shownAfter } = await island();
  store.openPanel("agents");
  send(1);
  send(1, "");
  store.go("rest");
  expect(await shownAfter(599)).toBe("rest");
  expect(await shownAfter(1)).toBe("Mail");
  expect(store.recent[0]).toMatchObject({ kind: "notice", text: "Mail", more: "Hello" });

  store.go("card");
  expect(await shownAfter(8000)).toBe("card");
  store.go("rest");
  expect(await shownAfter(600)).toBe("rest");
});

test("a notice stays under the pointer, and goes when that leaves or clicks elsewhere", async () => {
  const { store, host, send, shownAfter } = await island();
  send(1);
  send(2);
  store.pointer(true);
  expect(await shownAfter(20_000)).toBe("Notice 1");
  store.pointer(false);
  expect(await shownAfter(900)).toBe("rest");
  expect(await shownAfter(500)).toBe("Notice 2");
  host.emit("clicked-away", null);
  expect(store.mode).toBe("rest");
});

test("a click opens the notice and the cross dismisses it; the island moves on even if that fails", async () => {
  const { host, root, send, shownAfter } = await island();
  host.fail("notice_open", "gone");
  send(1);
  send(2);
  root.querySelector<HTMLElement>(".news-open")?.click();
  expect(await shownAfter(500)).toBe("Notice 2");
  root.querySelector<HTMLElement>("[aria-label=Dismiss]")?.click();
  expect(await shownAfter(500)).toBe("rest");
  expect([host.callsTo("notice_open"), host.callsTo("notice_dismiss")]).toEqual([[{ id: 1 }], [{ id: 2 }]]);
});
