import { expect, test, vi } from "vitest";
import type { Settings } from "../bridge/index.ts";
import type { Extension, Facts } from "../store/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { IslandView } from "./index.ts";

async function island(facts: Partial<Facts> = {}, settings: Partial<Settings> = {}, extension: Extension = {}) {
  const { store, host } = testStore(settings);
  const providers = Object.keys(facts).map((name) => [name, () => facts[name as keyof Facts]]);
  store.register({ ...extension, facts: Object.fromEntries(providers) });
  await store.start();
  const root = mount(store, () => <IslandView store={store} />);
  const texts = (selector: string) => [...root.querySelectorAll(selector)].map((element) => element.textContent);
  return { store, host, root, texts };
}

test.each<[Partial<Facts>, Settings["atRest"], string[]]>([
  [{}, ["time"], ["09:30"]],
  [{ countdownLeft: 60_001, stopwatchTime: 5000 }, [], ["2 min"]],
  [{ countdownLeft: 59_001 }, ["time"], ["1:00"]],
  [{ stopwatchTime: 65_900 }, [], ["1:05"]],
  [{}, ["memory", "gpu"], ["GPU–", "RAM–"]],
  [{ figures: { cpu: 12.6, gpu: null, memory: 40 } }, ["cpu", "gpu"], ["CPU13%"]],
])("with %j and %j the resting island reads %j", async (facts, atRest, expected) => {
  const { texts } = await island(facts, { atRest });
  expect(texts(".rest-middle > *")).toEqual(expected);
});

test("the side mark and the mascot show the most pressing thing", async () => {
  const facts = { waiting: 2, missedBell: true, working: 5 };
  const { store, root } = await island(facts);
  const shownAfter = async (change: Partial<Facts>, ms = 0) => {
    Object.assign(facts, change);
    store.notify();
    await pass(ms);
    const marks = [...root.querySelectorAll(".rest-mark > *")].map((mark) => mark.textContent || mark.className);
    return [root.querySelector(".mascot")?.getAttribute("data-mood"), ...marks];
  };
  store.markFinished();
  expect(await shownAfter({})).toEqual(["wait", "2"]);
  expect(await shownAfter({ waiting: 0 })).toEqual(["done", expect.stringContaining("amber")]);
  expect(await shownAfter({ missedBell: false })).toEqual(["done", expect.stringContaining("green")]);
  expect(await shownAfter({}, 8020)).toEqual(["work", "rest-dot", "rest-dot", "rest-dot"]);
  expect(await shownAfter({ working: 0 })).toEqual(["idle"]);
});

test.each<[Partial<Facts>, string, string]>([
  [{}, "Nothing needs you", "0 working"],
  [{ waiting: 1, working: 2, fiveHourUse: 0 }, "1 agent needs you", "2 working, Claude at 0%"],
  [{ waiting: 3 }, "3 agents need you", "0 working"],
  [{ paused: true }, "Paused. Agents ask in their own windows.", "0 working"],
])("with %j the glance says %j", async (facts, ...lines) => {
  const { store, texts } = await island(facts);
  store.pointer(true);
  expect(texts(".glance-status b, .glance-text > .soft")).toEqual(lines);
});

test("the glance's lines keep their order, whichever feature registered first", async () => {
  const { store, texts } = await island({}, {}, { slots: { "glance.music": () => <p>music</p> } });
  store.register({ slots: { "glance.missedBell": () => <p>bell</p>, "glance.update": () => null } });
  store.pointer(true);
  expect(texts("p")).toEqual(["bell", "music"]);
});

test("the panel marks its module, the waiting requests and a waiting update", async () => {
  const { store, root, texts } = await island({ waiting: 2, updateWaits: true, fiveHourUse: 42 }, { mascot: false });
  const pressed = () => root.querySelector("[aria-pressed=true]")?.getAttribute("aria-label");
  store.openPanel("picture");
  expect(pressed()).toBe("Shelf");
  root.querySelector<HTMLElement>("[aria-label='Claude at 42%']")?.click();
  expect(pressed()).toBe("Limits");
  expect(texts("[aria-label=Agents], [aria-label=Settings] .panel-dot, .mascot")).toEqual(["", "2"]);
});

test.each([
  { by: "a key", clicks: 0, keeps: true },
  { by: "the pointer", clicks: 1, keeps: false },
])("a module opened by $by keeps the keyboard: $keeps", async ({ clicks, keeps }) => {
  const { store, host, root } = await island({}, {});
  store.openPanel("search");
  store.type(true);
  root.querySelector("[aria-label=Timer]")?.dispatchEvent(new MouseEvent("click", { detail: clicks }));
  expect(store.shows("timer")).toBe(true);
  expect(host.callsTo("focus_window")).toEqual([{ focused: true }, ...(keeps ? [] : [{ focused: false }])]);
});

test("the program hears of the island's box only when it changes, and the collapsed shape follows", async () => {
  const facts: Partial<Facts> = { stopwatchTime: null };
  const { store, host } = await island(facts, { atRest: [] });
  await pass(61_000);
  facts.stopwatchTime = 0;
  store.notify();
  expect(host.callsTo("set_island_rect")).toEqual([
    { x: 332, y: 0, width: 96, height: 32 },
    { x: 292, y: 0, width: 176, height: 32 },
  ]);
  expect(host.callsTo("set_collapsed").map(({ width }) => width)).toEqual([116, 196]);
});

test("a panel that throws is logged, and leaves the frame and the next card working", async () => {
  vi.stubGlobal("reportError", () => {});
  const view = () => {
    throw new Error("broken");
  };
  const extension = { panels: { media: { view } }, modes: { card: { view: () => <p>card</p> } } };
  const { store, host, texts } = await island({}, {}, extension);
  store.openPanel("media");
  expect(texts("nav button")).toHaveLength(8);
  store.go("card");
  expect(texts("p")).toEqual(["card"]);
  expect(host.log).toEqual(["view: Error: broken"]);
});
