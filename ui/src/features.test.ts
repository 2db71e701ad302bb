import { expect, test } from "vitest";
import { addFeatures } from "./features.ts";
import { testStore } from "./store/testing.ts";

/** What the program sends to the page, but for "pipe-error", which the page has no use for. */
const EVENTS = [
  "hook",
  "approval-expired",
  "next-changed",
  "cursor",
  "closed-hover",
  "clicked-away",
  "media",
  "media-cover",
  "volume",
  "shelf-dropped",
  "shelf-drag-done",
  "clips-changed",
  "update",
  "phones-changed",
  "remote-here",
  "remote-asked",
  "phone-paired",
  "phone-pair-over",
  "phone-asked",
  "phone-answer",
  "tray",
  "shortcut",
  "settings-changed",
  "placed",
  "notice",
  "devices-changed",
  "screen-changed",
];

test("the whole page hears every event of the program once it has started", async () => {
  const { host, store } = testStore();
  addFeatures(store);
  expect(host.heard).toEqual([]);

  await store.start();

  expect(host.heard.sort()).toEqual([...EVENTS].sort());
});
