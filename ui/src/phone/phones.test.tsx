import { expect, test, vi } from "vitest";
import type { PhoneView } from "../bridge/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Phones } from "./index.ts";
import { phone } from "./testing.ts";

const code = (text: string) => ({ code: text, size: 21, path: "M0 0h1v1h-1z" });

async function start(list: PhoneView[] = []) {
  const { store, host } = testStore();
  host.reply("phones_list", list).reply("phone_pair", code("CODE"));
  const phones = new Phones(store);
  await store.start();
  store.openPanel("connect");
  const root = mount(store, () => store.slot("connect.pairing") ?? store.slot("connect.phones"));
  const button = (name: string) =>
    [...root.querySelectorAll("button")].find(
      (button) => (button.textContent || button.getAttribute("aria-label")) === name,
    );
  const click = (name: string) => {
    button(name)?.click();
    return pass();
  };
  return { store, host, phones, root, button, click };
}

test("a pairing holds the island and a request back, until the code is over", async () => {
  const { store, host, root, click } = await start();
  const showRequest = vi.fn();
  store.register({ facts: { waiting: () => 1 }, showRequest });

  await click("Connect");
  expect(root.querySelector(".key")?.textContent).toBe("CODE");
  expect([store.holding, store.cardDeferred]).toEqual([true, true]);
  store.owed = true;
  host.emit("phone-pair-over", null);
  expect(showRequest).toHaveBeenCalledOnce();

  store.notify();
  expect(root.textContent).toContain("The code is over");
  expect(store.holding).toBe(false);
});

test("leaving the panel puts the code away and forgets a failure", async () => {
  const { store, host, phones, root, click } = await start();
  await click("Connect");
  store.openPanel("settings");
  expect(host.callsTo("phone_pair_stop")).toHaveLength(1);

  store.openPanel("connect");
  host.fail("phone_pair", "the mailbox said 500");
  await click("Connect");
  expect(root.textContent).toContain("It didn't work");
  expect(host.log).toEqual(["phone: the mailbox said 500"]);
  store.close();
  expect(phones.pairState).toBe("");
});

test("a code that comes after Cancel is put away, and never replaces or ends a newer one", async () => {
  const { host, phones, click } = await start();
  const replies: ((code: unknown) => void)[] = [];
  host.replyWith("phone_pair", () => new Promise((resolve) => replies.push(resolve)));
  const reply = (index: number, text: string) => {
    replies[index]?.(code(text));
    return pass();
  };

  for (const name of ["Connect", "Cancel"]) await click(name);
  await reply(0, "LATE");
  expect(host.callsTo("phone_pair_stop")).toHaveLength(2);

  for (const name of ["Connect", "Cancel", "Connect"]) await click(name);
  await reply(2, "NEW");
  await reply(1, "OLD");
  expect(phones.pairing?.code).toBe("NEW");
  expect(host.callsTo("phone_pair_stop")).toHaveLength(3);
});

test.for([
  { app: true, push: true, unfolded: "new", greetings: 1 },
  { app: true, push: false, unfolded: "new", greetings: 0 },
  { app: false, push: true, unfolded: "", greetings: 1 },
])("a new phone is welcomed: %o", async ({ app, push, unfolded, greetings }) => {
  const { host, phones, click } = await start();
  await click("Connect");
  host.emit("phones-changed", [phone("old"), phone("new", { app, push })]);
  host.emit("phone-paired", "new");
  expect([phones.pairState, phones.phoneOpen]).toEqual(["", unfolded]);
  expect(host.callsTo("phone_test").filter(({ id }) => id === "new")).toHaveLength(greetings);
});

test("a switch flips at once, and goes back when the change was not stored", async () => {
  const { host, button, click } = await start([phone("a")]);
  let refuse = (_: string) => {};
  host.replyWith("phone_may", () => new Promise((_, reject) => (refuse = reject)));
  const state = () => button("Answer requests")?.getAttribute("aria-checked");

  await click("Permissions");
  await click("Answer requests");
  expect(host.callsTo("phone_may")).toEqual([{ id: "a", may: { ...phone("a").may, answer: false } }]);
  expect(state()).toBe("false");
  refuse("Windows would not seal the phone's keys");
  await pass();
  expect(state()).toBe("true");
});

test("a phone without the app can be tried, and goes with one click", async () => {
  const { host, root, button, click } = await start([phone("a", { app: false, quiet: true })]);
  expect(root.querySelector(".count")).toBeNull();
  host.fail("phone_test", "the phone no longer takes notifications");
  await click("Try");
  expect(button("Not sent")).toBeDefined();
  await click("Disconnect");
  expect(host.callsTo("phone_remove")).toEqual([{ id: "a" }]);
});
