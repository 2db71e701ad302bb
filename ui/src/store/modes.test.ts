import { describe, expect, test, vi } from "vitest";
import type { Extension, Module } from "./index.ts";
import { pass, testStore } from "./testing.ts";

/** A resting island with a stand-in for the requests and their card. */
async function island(extension: Extension = {}) {
  const { store, host } = testStore();
  const requests = { waiting: 0 };
  store.register({ facts: { waiting: () => requests.waiting }, showRequest: () => store.go("card") });
  store.register(extension);
  await store.start();
  const visit = () => {
    store.pointer(true);
    store.pointer(false);
  };
  return { store, host, requests, visit };
}

describe("leaving", () => {
  test("the glance outlasts a slip of the pointer, and further moves outside do not put its end off", async () => {
    const { store, host } = await island();
    host.emit("closed-hover", null);
    host.emit("cursor", { x: 10, y: 300 });
    await pass(179);
    host.emit("cursor", { x: 380, y: 10 });
    await pass(1000);
    expect(store.mode).toBe("glance");

    host.emit("cursor", { x: 10, y: 300 });
    await pass(100);
    host.emit("cursor", { x: 11, y: 300 });
    await pass(80);
    expect(store.mode).toBe("rest");
  });

  test.each<[Module, number]>([
    ["agents", 900],
    ["settings", 15_000],
    ["connect", 15_000],
    ["picture", 15_000],
  ])("the panel at %s waits for a visit, and closes %i ms after it", async (module, delay) => {
    const { store, visit } = await island();
    store.openPanel(module);
    store.pointer(false);
    await pass(60_000);
    visit();
    await pass(delay - 1);
    expect(store.mode).toBe("panel");
    await pass(1);
    expect(store.mode).toBe("rest");
  });

  test("typing keeps the panel open, and its end gives the keyboard back and lets the panel close", async () => {
    const typingEnded = vi.fn();
    const { store, host, visit } = await island({ typingEnded });
    store.openPanel("agents");
    store.type(true);
    store.type(true);
    visit();
    await pass(5000);
    expect(store.mode).toBe("panel");

    store.type(false);
    await pass(900);
    expect(store.mode).toBe("rest");
    expect(host.callsTo("focus_window")).toEqual([{ focused: true }, { focused: false }]);
    expect(typingEnded).toHaveBeenCalledOnce();
  });

  test.each<[string, Extension, boolean, string]>([
    ["a hold", { holds: () => true }, false, "panel"],
    ["a lingering panel", { panels: { agents: { view: () => null, lingers: () => true } } }, false, "rest"],
    ["a pressed button", {}, true, "rest"],
  ])("%s outlasts the pointer's leaving", async (_, extension, pressed, afterClickAway) => {
    const { store, host, visit } = await island(extension);
    store.openPanel("agents");
    store.pressed = pressed;
    visit();
    await pass(5000);
    expect(store.mode).toBe("panel");
    host.emit("clicked-away", null);
    expect(store.mode).toBe(afterClickAway);
  });

  test("a close that is on its way spares whatever came meanwhile", async () => {
    const { store, visit } = await island();
    for (const meanwhile of [() => store.go("card"), () => store.openPanel("search"), () => store.type(true)]) {
      store.openPanel("agents");
      visit();
      meanwhile();
      await pass(5000);
      expect(store.mode).not.toBe("rest");
    }
  });

  test("a click away spares a card, and a panel that was just pressed", async () => {
    const { store, host } = await island();
    store.go("card");
    host.emit("clicked-away", null);
    expect(store.mode).toBe("card");

    store.openPanel("agents");
    store.touched = Date.now();
    await pass(399);
    host.emit("clicked-away", null);
    expect(store.mode).toBe("panel");
    await pass(1);
    host.emit("clicked-away", null);
    expect(store.mode).toBe("rest");
  });
});

test.each([
  [1, "card"],
  [0, "rest"],
])("closing with a card owed and %i requests left goes to %s", async (waiting, mode) => {
  const { store, requests } = await island();
  store.openPanel("shelf");
  store.owed = true;
  requests.waiting = waiting;
  store.close();
  expect(store).toMatchObject({ mode, owed: false });
});

test("an outcome gives way to the next card, else the glance under the pointer, but not to an opened panel", async () => {
  const { store, requests } = await island();
  const after = async (meanwhile: () => unknown) => {
    store.showOutcome("approved");
    await pass(1099);
    expect(store.mode).toBe("ok");
    meanwhile();
    await pass(1);
    return store.mode;
  };
  expect(await after(() => {})).toBe("rest");
  expect(await after(() => store.pointer(true))).toBe("glance");
  expect(await after(() => store.openPanel("search"))).toBe("panel");
  expect(await after(() => requests.waiting++)).toBe("card");
});

test("shortcuts and the tray open and close the panel, whose modules hear of it", async () => {
  const heard: string[] = [];
  const panel = (name: string) => ({
    view: () => null,
    opened: () => heard.push(`+${name}`),
    left: () => heard.push(`-${name}`),
  });
  const { store, host } = await island({
    panels: { agents: panel("agents"), search: panel("search"), connect: panel("connect") },
  });
  host.emit("shortcut", "togglePanel");
  host.emit("tray", "open");
  host.emit("shortcut", "search");
  host.emit("shortcut", "search");
  host.emit("tray", "connect");
  host.emit("shortcut", "togglePanel");
  expect(heard.join(" ")).toBe("+agents +agents -agents +search -search +connect -connect");
  expect(store.mode).toBe("rest");
});

describe("the window", () => {
  const resting = { collapsed: true, x: 282, y: 0, width: 196, height: 32 };

  test("is cut down only after a while at rest, and given back at once", async () => {
    const { store, host } = await island();
    await pass(419);
    store.pointer(true);
    await pass(1000);
    expect(host.callsTo("set_collapsed")).toEqual([]);

    store.go("rest");
    await pass(420);
    expect(store.inside).toBe(false);
    store.go("card");
    expect(host.callsTo("set_collapsed")).toEqual([resting, { collapsed: false, x: 0, y: 0, width: 0, height: 0 }]);
  });

  test("is cut anew where it was placed, unless the island has opened", async () => {
    const { store, host } = await island();
    await pass(420);
    host.emit("placed", { at: 200 });
    await pass(400);
    expect(host.callsTo("set_collapsed")).toEqual([resting, { ...resting, x: 102 }]);

    host.emit("placed", { at: 380 });
    await pass(100);
    store.go("card");
    await pass(1000);
    expect(host.callsTo("set_collapsed").at(-1)).toMatchObject({ collapsed: false });
  });

  test("fits its zoom before it asks for a new place on a changed screen", async () => {
    const { host } = await island();
    host.emit("screen-changed", null);
    await pass();
    expect(host.calls.slice(-2).map(({ command }) => command)).toEqual(["fit_zoom", "reposition"]);
  });
});
