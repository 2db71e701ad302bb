import { expect, test } from "vitest";
import type { Offer } from "../bridge/index.ts";
import { storage, UPDATING_KEY } from "../store/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Updates } from "./updates.tsx";

const offer: Offer = { version: "2.0.0", file: "setup.exe", size: 1, sha256: "", notes: { en: "Faster." } };

async function start() {
  const { store, host } = testStore();
  const updates = new Updates(store);
  await store.start();
  const root = mount(store, () => [store.slot("settings.offer"), store.slot("settings.version")]);
  return { store, host, updates, root };
}

test("a check tells what it found, until an offer overtakes that", async () => {
  const { store, host, updates, root } = await start();
  host.fail("update_check", "no route");
  await updates.checkUpdate();
  expect(root.textContent).toContain("didn't answer");
  expect(host.log).toEqual(["update: no route"]);

  host.reply("update_check", null);
  await Promise.all([updates.checkUpdate(), updates.checkUpdate()]);
  expect(root.textContent).toContain("This is the newest version");
  expect(host.callsTo("update_check")).toHaveLength(2);

  host.emit("update", offer);
  expect(root.textContent).not.toMatch(/newest|Check now/);
  expect(store.fact("updateWaits")).toBe(true);
  const line = mount(store, () => store.slot("glance.update"));
  expect(line.textContent).toContain("Quillet v2.0.0 is out");
  line.querySelector("button")?.click();
  expect(store.shows("settings")).toBe(true);
});

test("the notes are in the page's language, or else in English", async () => {
  const { store, host, root } = await start();
  store.change({ language: "tr" });
  host.emit("update", offer);
  expect(root.textContent).toContain("Faster.");
  host.emit("update", { ...offer, notes: { ...offer.notes, tr: "Daha hızlı." } });
  expect(root.textContent).toContain("Daha hızlı.");
});

test("one install runs at a time, and a failed one leaves no claim of a new version", async () => {
  const { host, updates, root } = await start();
  const later = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));
  host.replyWith("update_check", () => later(1000).then(() => offer));
  host.replyWith("update_install", () => later(5000).then(() => Promise.reject("disk full")));
  updates.checkUpdate();
  host.emit("update", offer);
  updates.installUpdate();
  await pass(2000);
  updates.installUpdate();
  expect([host.callsTo("update_install").length, storage.read(UPDATING_KEY)]).toEqual([1, "2.0.0"]);

  await pass(5000);
  expect([storage.read(UPDATING_KEY), host.log]).toEqual([null, ["update: disk full"]]);
  expect(root.textContent).toContain("It didn't go through. Nothing was changed.");
});

test("a copy that cannot update itself leaves the version row plain", async () => {
  const { store } = testStore({}, { updates: false });
  new Updates(store);
  await store.start();
  expect(store.slot("settings.version")).toBeNull();
});
