import { readdirSync, readFileSync } from "node:fs";
import { expect, test } from "vitest";
import { ACTIVE, ALLOWED, BLUETOOTH, DENIED, HEADSET, laptop, MOUSE, OFF, ON, SPEAKER, WIFI } from "./device_scenes.ts";
import {
  prepareQuillet,
  type Quillet,
  type QuilletOptions,
  Stage,
  startQuillet,
  until,
  withoutViews,
} from "./harness/index.ts";

const headset = { id: HEADSET, name: "Aria Buds", kind: "headphones", connected: true, battery: 80, canConnect: true };
const mouse = { id: MOUSE, name: "Glide 3", kind: "mouse", connected: true, battery: 15, canConnect: false };
const speaker = { id: SPEAKER, name: "Kitchen", kind: "speaker", connected: false, battery: null, canConnect: true };
const whole = {
  bluetooth: { on: true, devices: [headset, mouse, speaker] },
  wifi: { on: true, name: "Home", bars: 3, online: true },
};

const SPEAKER_REQUEST = "/MMDeviceEnumerator/Devices/0/KsControl/KsProperty";
const BLUETOOTH_AUDIO = "7FA06C40-B8F6-4C7E-8556-E8C33A12E54D";

/** Looks at the view as it stands, once no text of it is cut short. */
async function picture(app: Quillet, name: string) {
  expect(await app.clippedTexts(), name).toEqual([]);
  await app.screenshot(name);
}

async function startLaptop(options: QuilletOptions = { beforeLoad: withoutViews }) {
  const app = await prepareQuillet(options);
  const stage = new Stage(app.home);
  await Promise.all([stage.open(laptop()), stage.replaceSystemLibraries()]);
  await app.start();
  return { app, stage };
}

/** Without the battery, which is that of the machine that runs the test. */
async function radios(app: Quillet) {
  const { bluetooth, wifi } = await app.call<Record<string, unknown>>("devices_list");
  return { bluetooth, wifi };
}

function watcherThreads(app: Quillet): number {
  const threads = `/proc/${app.program.hostPid}/task`;
  return readdirSync(threads).filter((id) => {
    try {
      return readFileSync(`${threads}/${id}/comm`, "utf8") === "quillet-devices\n";
    } catch {
      return false;
    }
  }).length;
}

test("a computer without devices gives empty answers and real figures", async () => {
  const app = await startQuillet({ beforeLoad: withoutViews });
  expect(await radios(app)).toEqual({ bluetooth: null, wifi: null });
  expect(await app.call("radio_set", { which: "wifi", on: true })).toBe(false);
  expect(await app.call("device_connect", { id: MOUSE, on: true })).toBe(false);
  await expect(app.call("radio_set", { which: "wifi" })).rejects.toThrow();

  const within = (most: number) => expect.toSatisfy((value: number) => value > 0 && value <= most);
  const cpu = expect.toSatisfy((value: number) => value >= 0 && value <= 100);
  expect(await app.call("figures")).toEqual({ cpu, gpu: null, memory: within(100) });
  const computer = await app.call<{ memoryTotal: number; diskTotal: number }>("computer");
  expect(computer).toMatchObject({
    cpu,
    memoryUsed: within(computer.memoryTotal),
    diskFree: within(computer.diskTotal),
  });
});

test("a computer without radios says so in its panel, above the figures", async () => {
  const app = await startQuillet();
  await app.button("Devices").click();
  await app.page.getByText("This computer has no Bluetooth or Wi-Fi.").waitFor();
  await app.page.locator(".load-meter", { hasText: "Memory" }).waitFor();
  expect(await app.page.getByRole("switch").count()).toBe(0);
  await picture(app, "devices/light-empty");
});

test("records become devices with their batteries, and a query that fails or hangs costs only its own part", async () => {
  const { app, stage } = await startLaptop();
  const scene = laptop();
  await expect.poll(() => radios(app)).toEqual(whole);
  expect(stage.calls("/BluetoothLEDevice/mouse")).toHaveLength(1);
  const services = "/BluetoothLEDevice/mouse/GetGattServices";
  const characteristics = `${services}/Services/0/GetCharacteristics`;
  expect(stage.calls(services)).toEqual([[scene.GattServiceUuids.Battery, 0]]);
  expect(stage.calls(characteristics)).toEqual([[scene.GattCharacteristicUuids.BatteryLevel, 0]]);
  expect(stage.calls(`${characteristics}/Characteristics/0/ReadValue`)).toEqual([[1]]);
  const used = [...scene.DeviceInformation.classic, ...scene.DeviceInformation.le].flatMap((record) =>
    Object.keys(record?.Properties ?? {}),
  );
  expect(stage.calls("/DeviceInformation/le")[0]).toEqual([expect.arrayContaining(used), 5]);

  for (const GetRadios of [{ $fail: true }, { $refuse: true }, null]) {
    stage.play({ ...scene, Radio: { GetRadios } });
    expect(await radios(app)).toEqual(whole);
  }

  const olderProfile = { ...scene.NetworkInformation.FindConnectionProfiles[0], $lacks: ["IConnectionProfile2"] };
  stage.play({
    ...scene,
    Radio: { GetRadios: [{ Kind: BLUETOOTH, State: OFF }, null, { Kind: WIFI, State: ON }] },
    DeviceInformation: { classic: { $delay: 100, $value: [] }, le: { $hang: true } },
    NetworkInformation: { FindConnectionProfiles: [olderProfile] },
  });
  expect(await radios(app)).toEqual({
    bluetooth: { ...whole.bluetooth, on: false },
    wifi: { on: true, name: "Home 2", bars: 0, online: true },
  });
  expect(stage.calls("/DeviceInformation/le/Cancel")).toHaveLength(1);

  stage.play({ Radio: { GetRadios: [{ Kind: WIFI, State: ON }] } });
  expect(await radios(app)).toEqual({ bluetooth: null, wifi: { on: true, name: "", bars: 0, online: false } });
  await stage.expectAllReleased();
});

test("radios and speakers are switched, and a refusal is reported", async () => {
  const { app, stage } = await startLaptop();
  const switchOff = (which: string) => app.call("radio_set", { which, on: false });
  expect(await switchOff("WiFi")).toBe(false);
  expect(stage.calls("/Radio/RequestAccess")).toEqual([]);
  expect(await switchOff("wifi")).toBe(true);
  expect((await radios(app)).wifi).toEqual({ on: false, name: "", bars: 0, online: false });

  const GetRadios = [DENIED, ALLOWED].map((SetState) => ({ Kind: BLUETOOTH, State: ON, SetState }));
  stage.play({ Radio: { RequestAccess: DENIED, GetRadios } });
  expect(await switchOff("bluetooth")).toBe(false);
  expect(stage.calls("/Radio/GetRadios/0/SetState")).toEqual([]);
  stage.play({ Radio: { RequestAccess: ALLOWED, GetRadios } });
  expect(await switchOff("bluetooth")).toBe(false);
  expect(stage.calls("/Radio/GetRadios/1/SetState")).toEqual([[OFF], [OFF]]);
  expect(await switchOff("wifi")).toBe(false);

  stage.play(laptop());
  expect(await app.call("device_connect", { id: MOUSE, on: true })).toBe(false);
  expect(await app.call("device_connect", { id: HEADSET, on: true })).toBe(false);
  expect(stage.calls("/MMDeviceEnumerator/Devices/1/KsControl/KsProperty")).toHaveLength(1);
  const connecting = app.call("device_connect", { id: SPEAKER, on: true });
  await stage.waitForCall(SPEAKER_REQUEST);
  stage.play(laptop({ speakerState: ACTIVE }));
  expect(await connecting).toBe(true);

  // The speaker never lets go. The graphics counters, asked for once, are closed in the same time.
  expect(await app.call("figures")).toMatchObject({ gpu: 37.5 });
  expect(stage.calls("/GpuEngines")).toEqual([["\\GPU Engine(*)\\Utilization Percentage"]]);
  expect(await app.call("device_connect", { id: SPEAKER, on: false })).toBe(false);
  expect(stage.calls(SPEAKER_REQUEST)).toEqual([0, 1].map((request) => [BLUETOOTH_AUDIO, request, 1, 24, 0]));
  await stage.expectAllReleased();
});

test("the watcher tells of a change once the page has a list, and leaves no thread behind", async () => {
  const { app, stage } = await startLaptop();
  // Linux names a thread after the one that starts it, so the stand-in's own must not be started by the watcher.
  await app.call("radio_set", { which: "wifi", on: true });
  await app.call("devices_watch", { on: true });
  await app.call("devices_watch", { on: true });
  await stage.waitForCall("/NetworkInformation/FindConnectionProfiles");
  await stage.expectAllReleased();
  await expect.poll(() => watcherThreads(app)).toBe(1);
  await app.call("devices_watch", { on: false });
  await until("the watcher to end", () => watcherThreads(app) === 0);
  await expect.poll(() => radios(app)).toEqual(whole);
  expect(app.events.all("devices-changed")).toEqual([]);

  stage.play(laptop({ headsetLevel: 79 }));
  await app.call("devices_watch", { on: true });
  await app.events.next("devices-changed");
  await app.call("devices_watch", { on: false });
  await until("the watcher to end", () => watcherThreads(app) === 0);

  const queries = stage.calls("/DeviceInformation/le").length;
  stage.play({ ...laptop({ headsetLevel: 79 }), DeviceInformation: { classic: [], le: { $hang: true } } });
  await app.call("devices_watch", { on: true });
  await stage.waitForCall("/DeviceInformation/le", queries);
  await app.call("devices_watch", { on: false });
  await until("the watcher to end", () => watcherThreads(app) === 0);
  await app.call("computer");
  expect(app.events.all("devices-changed")).toHaveLength(1);
  await stage.expectAllReleased();
});

test.for([
  { theme: "light", language: "en", edge: "top", panel: "Devices", graphics: "Graphics38%" },
  { theme: "dark", language: "tr", edge: "left", panel: "Cihazlar", graphics: "Ekran kartı%38" },
])("the $theme panel shows the devices and works them", async ({ panel, graphics, ...look }) => {
  const { app, stage } = await startLaptop({ settings: { ...look, atRest: ["time", "cpu", "gpu", "memory"] } });
  const { page } = app;
  const row = (name: string) => page.locator(".device-row", { hasText: name });
  await app.button(panel).click();
  await row("Glide 3").locator(".device-battery.low").waitFor();
  expect(await page.locator(".device-name").allTextContents()).toEqual(
    expect.arrayContaining(["Aria Buds", "Kitchen", "Home"]),
  );
  await page.locator(".load-meter", { hasText: graphics }).waitFor();
  await picture(app, `devices/${look.theme}-full`);

  stage.play(laptop({ speakerState: ACTIVE }));
  await row("Kitchen").getByRole("button").click();
  await stage.waitForCall(SPEAKER_REQUEST);
  await page.getByRole("switch", { name: "Bluetooth" }).click();
  expect(await stage.waitForCall("/Radio/GetRadios/0/SetState")).toEqual([OFF]);
  await row("Kitchen").waitFor({ state: "detached" });
  await picture(app, `devices/${look.theme}-off`);

  await page.mouse.move(750, 495);
  // The processor's figure is the machine's own, and may read 38 too.
  await page.locator(".rest-figure", { hasText: /^GPU%?38%?$/ }).waitFor();
  await until("the watcher to end", () => watcherThreads(app) === 0);
  await picture(app, `devices/${look.theme}-rest`);
});
