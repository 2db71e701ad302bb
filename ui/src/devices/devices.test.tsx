import { expect, test } from "vitest";
import type { Device, DeviceSnapshot, RestItem, Settings } from "../bridge/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { DevicesPanel } from "./devices-panel.tsx";
import { ComputerFigures, Devices } from "./index.ts";

const buds: Device = { id: "b", name: "Buds", kind: "headphones", connected: true, battery: 15, canConnect: true };
const keys: Device = { id: "k", name: "Keys", kind: "keyboard", connected: false, battery: null, canConnect: false };
const nothing: DeviceSnapshot = { bluetooth: null, wifi: null, battery: null };
const paired = { ...nothing, bluetooth: { on: true, devices: [buds, keys] } };
const wifi = { on: true, name: "Home", bars: 3, online: false };

async function started(snapshot: DeviceSnapshot, settings: Partial<Settings> = {}) {
  const { store, host } = testStore(settings);
  host.reply("devices_list", snapshot).reply("figures", { cpu: 12.4, gpu: null, memory: 89.6 });
  const model = new Devices(store, new ComputerFigures(store));
  await store.start();
  return { store, host, model };
}

async function opened(snapshot: DeviceSnapshot) {
  const all = await started(snapshot);
  const root = mount(all.store, () => <DevicesPanel model={all.model} />);
  all.store.openPanel("devices");
  await pass();
  const texts = (selector: string) => [...root.querySelectorAll(selector)].map((node) => node.textContent);
  const click = (selector: string) => root.querySelector<HTMLElement>(selector)?.click();
  return { ...all, texts, click };
}

test.for<[Partial<DeviceSnapshot>, string[]]>([
  [{}, ["This computer has no Bluetooth or Wi-Fi."]],
  [paired, ["BudsConnected15%Disconnect", "KeysPaired"]],
  [{ bluetooth: { on: false, devices: [buds] } }, ["Bluetooth is off."]],
  [{ bluetooth: { on: true, devices: [] } }, ["No device is paired yet."]],
  [{ wifi }, ["HomeNo internetNetworks"]],
  [{ wifi: { ...wifi, name: "" } }, ["Not connectedNetworks"]],
  [{ wifi: { ...wifi, on: false } }, ["Wi-Fi is offNetworks"]],
  [{ battery: { percent: 64, charging: false, minutesLeft: 125 } }, ["This computer, 64%About 2 h 5 min left"]],
  [{ battery: { percent: 64, charging: true, minutesLeft: 125 } }, ["This computer, 64%Charging"]],
  [{ battery: { percent: 64, charging: false, minutesLeft: null } }, ["This computer, 64%On battery"]],
])("the rows of %j", async ([parts, rows]) => {
  const { texts } = await opened({ ...nothing, ...parts });
  expect(texts(".device-row, .device-none")).toEqual(rows);
});

test("a low battery and a full meter are marked, and unknown figures get no meter", async () => {
  const { texts, host, store } = await opened(paired);
  expect(texts(".device-battery.low, .count")).toEqual(["1", "15%"]);
  expect(texts(".load-meter")).toEqual(["Processor12%", "Memory90%"]);

  host.reply("computer", { diskFree: 2 ** 30, diskTotal: 2 ** 35 });
  store.openPanel("devices");
  await pass();
  expect(texts(".load-meter.full")).toEqual(["Memory90%", "Disk1 GB free"]);
});

test("the program watches only while the panel is open, and its news is read", async () => {
  const { store, host, texts } = await opened(nothing);
  host.reply("devices_list", { ...nothing, wifi });
  host.emit("devices-changed", null);
  await pass();
  expect(texts(".device-name")).toEqual(["Home"]);

  store.openPanel("devices");
  store.openPanel("agents");
  store.close();
  expect(host.callsTo("devices_watch")).toEqual([{ on: true }, { on: false }]);
});

test("a switch moves at once, is not moved back by an older read, and springs back when the radio refuses", async () => {
  const { host, model, click } = await opened(paired);
  const later = (ms: number, answer: unknown) => () =>
    new Promise((done) => setTimeout(done, ms, structuredClone(answer)));
  host.replyWith("devices_list", later(100, paired)).replyWith("radio_set", later(500, false));
  host.emit("devices-changed", null);

  click(".switch");
  await pass(200);
  expect(host.callsTo("radio_set")).toEqual([{ which: "bluetooth", on: false }]);
  expect(model.devices?.bluetooth?.on).toBe(false);
  await pass(500);
  expect(model.devices?.bluetooth?.on).toBe(true);
});

test("a device's button rests until four seconds after its answer", async () => {
  const { host, texts, click } = await opened(paired);
  click(".pill");
  click(".pill");
  await pass(3999);
  expect(host.callsTo("device_connect")).toEqual([{ id: "b", on: false }]);
  expect(texts(".pill:disabled")).toEqual(["One moment"]);
  await pass(1);
  expect(texts(".pill:not(:disabled)")).toEqual(["Disconnect"]);
});

test("figures are polled by one loop, and only while something shows them", async () => {
  // A hand-edited settings file may name what the resting island cannot show.
  const { store, host } = await started(nothing, { atRest: ["time", "battery" as RestItem] });
  const pollsIn = async (ms: number) => {
    await pass();
    const before = host.callsTo("figures").length;
    await pass(ms);
    return host.callsTo("figures").length - before;
  };
  await pass(10_000);
  expect(host.callsTo("figures")).toEqual([]);

  store.change({ atRest: ["memory"] });
  for (const mode of ["glance", "rest", "glance", "rest"] as const) store.go(mode);
  expect(await pollsIn(10_000)).toBe(5);
  const shown = store.fact("figures");
  expect(shown).toEqual({ cpu: 12, gpu: null, memory: 90 });

  store.openPanel("agents");
  expect(await pollsIn(10_000)).toBe(0);
  store.openPanel("devices");
  expect(await pollsIn(10_000)).toBe(10);
  expect(store.fact("figures")).toBe(shown);

  host.fail("figures", "broken");
  expect(await pollsIn(10_000)).toBe(1);
  expect(store.fact("figures")).toBe(shown);
});
