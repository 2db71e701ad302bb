import { act } from "preact/test-utils";
import { expect, test } from "vitest";
import type { FakeHost } from "../bridge/fake-host.ts";
import type { Edge, Settings } from "../bridge/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Preferences } from "./preferences.tsx";
import { spotAt } from "./rules.ts";
import { SettingsPanel } from "./settings-panel.tsx";

async function openSettings(settings: Partial<Settings> = {}, prepare: (host: FakeHost) => unknown = () => {}) {
  const { store, host } = testStore(settings);
  prepare(host);
  const preferences = new Preferences(store);
  await store.start();
  store.openPanel("settings");
  const root = mount(store, () => <SettingsPanel preferences={preferences} />);
  await pass();

  const named = <Found extends HTMLElement>(...labels: string[]) =>
    root.querySelector<Found>(labels.map((label) => `[aria-label="${label}"]`).join(" "));
  const click = (element?: HTMLElement | null) => {
    element?.click();
    return pass();
  };
  const saved = () => host.callsTo("save_settings").map(({ settings }) => settings as Settings);
  return { store, host, root, named, click, saved };
}

test("the slider snaps to the middle, and only near it", () => {
  expect([0, 46, 47, 53, 54, 100].map(spotAt)).toEqual([0, 0.46, 0.5, 0.5, 0.54, 1]);
});

test("an edited file shows as the island acts on it, and is put in order by a change", async () => {
  const { named, click, saved } = await openSettings({ edge: "bottom" as Edge, atRest: ["memory", "time"] });
  expect(named("Edge")?.querySelector('[aria-pressed="true"]')?.textContent).toBe("Top");

  await click(named("Processor"));
  await click(named("Time"));
  expect(saved().map(({ atRest }) => atRest)).toEqual([
    ["time", "cpu", "memory"],
    ["cpu", "memory"],
  ]);
});

test("search is switched with its shortcut, whose keys are asked for once the program has taken it", async () => {
  const togglePanel = { keys: "Ctrl+Q", enabled: true };
  const { host, store, root, named, click, saved } = await openSettings({ shortcuts: { togglePanel } });
  expect(root.textContent).toContain("SearchAlt Space");

  await click(named("Search this computer"));
  expect(saved()).toMatchObject([
    { search: "off", shortcuts: { togglePanel, search: { keys: "Alt+Space", enabled: false } } },
  ]);
  expect(root.textContent).not.toContain("SearchAlt");
  host.emit("settings-changed", store.settings);

  await click(named("Search this computer"));
  host.reply("shortcuts_status", [{ id: "search", status: "active", instead: "Ctrl+Shift+Space" }]);
  host.emit("settings-changed", store.settings);
  await pass();
  expect(root.textContent).toContain("SearchCtrl Shift Space");
});

test("notifications are on only while Windows allows them", async () => {
  const { host, root, named, click, saved } = await openSettings({ notices: true }, (host) =>
    host.reply("notices_access", "denied"),
  );
  const notices = named("Announce notifications");
  expect(notices?.getAttribute("aria-checked")).toBe("false");

  await click(notices);
  await click(root.querySelector<HTMLElement>(".settings-tight button"));
  expect(saved()).toEqual([]);
  expect(host.callsTo("open_settings_page")).toEqual([{ page: "ms-settings:privacy-notifications" }]);

  host.reply("notices_access", "allowed");
  await click(notices);
  expect(notices?.getAttribute("aria-checked")).toBe("true");
  expect(root.textContent).not.toContain("Open settings");

  await click(notices);
  expect(saved().map(({ notices }) => notices)).toEqual([true, false]);
  expect(host.callsTo("notices_access").map(({ ask }) => ask)).toEqual([false, true, true]);
});

test("the colour field takes valid colours only, and then gives the keyboard back", async () => {
  const { store, named, saved } = await openSettings({ theme: "custom" });
  const field = named("Colour", "Own colour") as HTMLInputElement;
  async function enter(text: string) {
    field.focus();
    field.value = text;
    await act(() => void field.dispatchEvent(new Event("input")));
    await act(() => void field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter" })));
  }

  await enter("#12g4");
  expect([field.getAttribute("aria-invalid"), field.placeholder, store.typing]).toEqual(["true", "#", true]);

  await enter("ABC");
  expect(saved()).toMatchObject([{ colour: "#aabbcc" }]);
  expect([field.value, field.placeholder, store.typing]).toEqual(["", "#aabbcc", false]);
});

const LAPTOP = { key: "0,0|Built-in|1920x1080", label: "Built-in" };
const DESK = { key: "1920,0|Desk|3840x2160", label: "Desk" };

test.each([
  ["is absent with one monitor", [LAPTOP], "primary", undefined],
  ["shows the main screen", [LAPTOP, DESK], "primary", "primary"],
  ["knows a monitor by its position", [LAPTOP, DESK], "1920,0|Old|2560x1440", DESK.key],
  ["keeps an unplugged one", [LAPTOP, DESK], "-800,0|Gone|800x600", "-800,0|Gone|800x600"],
])("the screen row %s", async (_, monitors, screen, shown) => {
  const { named } = await openSettings({ screen }, (host) => host.reply("list_monitors", monitors));
  expect(named<HTMLSelectElement>("Screen")?.value).toBe(shown);
});
