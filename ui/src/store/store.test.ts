import { describe, expect, test, vi } from "vitest";
import type { BootInfo, Settings } from "../bridge/index.ts";
import { language } from "../texts/index.ts";
import { type Extension, storage, UPDATING_KEY } from "./index.ts";
import { appearance, withDefaults } from "./settings.ts";
import { pass, TEST_START, testStore } from "./testing.ts";

describe("the start", () => {
  test("loads, restores and listens before it tells the program that it is ready", async () => {
    const { store, host } = testStore();
    const step = (name: string) => () => void host.call(name, {});
    store.register({
      load: () => store.api.next().then(step("loaded")),
      restore: step("restore"),
      started: () => host.emit("tray", "pause"),
      events: { tray: step("heard") },
    });
    await store.start();
    expect(host.calls.map(({ command }) => command).join(" ")).toBe(
      "fit_zoom boot set_system_languages next_list loaded restore heard remote_ready",
    );
  });

  test.each<[string, Partial<Settings>, Partial<BootInfo>, string, object]>([
    ["without hooks", { hooksInstalled: false }, {}, "", { mode: "panel", module: "connect" }],
    ["updated but outdated", {}, { outdated: true }, "1.2.3", { mode: "panel", module: "connect" }],
    ["updated", {}, {}, "1.2.3", { mode: "ok", outcome: "updated" }],
    ["after an update that did not arrive", {}, {}, "2.0.0", { mode: "rest" }],
  ])("%s", async (_, settings, boot, updating, expected) => {
    const { store } = testStore(settings, boot);
    if (updating) storage.write(UPDATING_KEY, updating);
    await store.start();
    expect(store).toMatchObject(expected);
    expect(storage.read(UPDATING_KEY)).toBeNull();
    await pass(3500);
    expect(store.mode).not.toBe("ok");
  });

  test("survives a failed boot, damaged storage and faulty features", async () => {
    const { store, host } = testStore();
    const fail = () => {
      throw "broken";
    };
    const duty = vi.fn();
    host.fail("boot", "no");
    localStorage.setItem(UPDATING_KEY, "{");
    store.register({ load: fail, restore: fail, duty: fail });
    store.register({ duty });
    await store.start();
    expect(store).toMatchObject({ mode: "rest", ready: true, settings: withDefaults() });
    expect(duty).toHaveBeenCalled();
    expect(new Set(host.log)).toEqual(new Set(["boot: no", "load: broken", "restore: broken", "duty: broken"]));
  });
});

describe("settings", () => {
  test("a change applies at once and is saved whole; the program's word replaces it", async () => {
    const { store, host } = testStore({ spot: 0.2 });
    await store.start();
    store.change({ theme: "dark", language: "tr" });
    expect([store.dark, language()]).toEqual([true, "tr"]);
    expect(host.callsTo("save_settings")).toMatchObject([{ settings: { theme: "dark", spot: 0.2 } }]);

    host.emit("settings-changed", { edge: "bottom", language: "en" } as unknown as Settings);
    expect([store.dark, language(), store.edge, store.settings.spot]).toEqual([false, "en", "top", 0.5]);
  });

  test.each<[Partial<Settings>, boolean, boolean, string | undefined]>([
    [{ theme: "system" }, true, true, undefined],
    [{ theme: "light" }, true, false, undefined],
    [{ theme: "dark" }, false, true, undefined],
    [{ theme: "custom", colour: "123" }, false, true, "#112233"],
    [{ theme: "custom", colour: "#f5ecd7" }, true, false, "#f5ecd7"],
    [{ theme: "custom", colour: "pink" }, true, true, undefined],
  ])("%j on a system that is dark (%s) is dark: %s", (settings, systemDark, dark, background) => {
    const found = appearance(withDefaults(settings), systemDark);
    expect([found.dark, found.look["--bg"]]).toEqual([dark, background]);
  });
});

describe("the heartbeat", () => {
  async function beating(extension: Extension = {}) {
    const { store } = testStore();
    const beats: number[] = [];
    store.register({ ...extension, tick: (now) => beats.push(now - TEST_START) });
    await store.start();
    return { store, beats };
  }

  test("is the only timer at rest and follows the minutes; in the panel it follows the seconds", async () => {
    const { store, beats } = await beating();
    await pass(121_300);
    expect(vi.getTimerCount()).toBe(1);
    store.openPanel("agents");
    await pass(2000);
    expect(beats).toEqual([60_050, 120_050, 122_005, 123_005]);
  });

  test("comes every five seconds while a request waits, however often other things change", async () => {
    const { store, beats } = await beating({ facts: { waiting: () => 1 } });
    for (let second = 0; second < 10; second += 2) {
      store.notify();
      await pass(2000);
    }
    expect(beats).toEqual([5000, 10_000]);
  });

  test("comes when a feature asks for it, and when the tick of a finished session has to go", async () => {
    const alarm = TEST_START + 1234;
    const { store, beats } = await beating({ nextWake: (now) => (now < alarm ? alarm - now : null) });
    store.markFinished();
    expect(store.mood).toBe("done");
    await pass(30_000);
    expect(beats).toEqual([1234, 8020]);
    expect(store.mood).toBe("idle");
  });
});

test("the recent list keeps the newest twenty, and features hear of each", () => {
  const { store } = testStore();
  const remembered = vi.fn();
  store.register({ remembered });
  for (let turn = 1; turn <= 21; turn++) store.remember("done", `turn ${turn}`);
  expect([store.recent[0]?.text, store.recent.at(-1)?.text]).toEqual(["turn 21", "turn 2"]);
  expect(remembered).toHaveBeenLastCalledWith({ kind: "done", text: "turn 21", more: "", at: TEST_START });
});
