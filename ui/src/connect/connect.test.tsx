import { expect, test } from "vitest";
import type { Settings } from "../bridge/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Connections } from "./index.ts";

const status = { installed: false, planRelayInstalled: false, outdated: false, planRelayOutdated: false };
const codex = { id: "codex", name: "Codex", installed: false, outdated: false, approvals: true };
const amp = { id: "amp", name: "Amp", installed: false, outdated: false, approvals: false };
const preview = { diff: "  {\n- old\n+ new\n", backup: "", fingerprint: "f1" };

async function panel(settings: Partial<Settings> = {}) {
  const { host, store } = testStore(settings);
  const phones = { count: 0, pairing: false };
  host.reply("hooks_status", status).reply("agent_hooks_list", [codex, amp]);
  host.reply("hooks_preview", preview).reply("agent_hooks_preview", preview);
  new Connections(store);
  store.register({
    facts: { pairedPhones: () => phones.count },
    slots: {
      "connect.phones": () => <b>Phone</b>,
      "connect.pairing": () => (phones.pairing ? "Scan this" : null),
    },
  });
  await store.start();
  const root = mount(store, () => store.shows("connect") && store.extensions.panel("connect")?.view());
  const texts = (selector: string) => [...root.querySelectorAll(selector)].map((element) => element.textContent);
  const button = (name: string) =>
    [...root.querySelectorAll("button")].find((one) => (one.getAttribute("aria-label") ?? one.textContent) === name);
  const click = async (name: string) => {
    expect(button(name), name).toBeDefined();
    button(name)?.click();
    await pass();
  };
  const open = async () => {
    store.openPanel("connect");
    await pass();
  };
  return { host, store, phones, root, texts, button, click, open };
}

test("the rows follow the files, the phones and the language", async () => {
  const { host, store, phones, root, texts, click, open } = await panel();
  host.reply("hooks_status", { ...status, installed: true, outdated: true, planRelayInstalled: true });
  await open();
  expect(texts("b")).toEqual(["Claude Code", "Claude limits", "Phone", "Codex", "Amp"]);
  expect(texts("button")).toEqual(["Update", "Disconnect", "Connect", "Connect"]);
  expect(texts("button.main")).toEqual(["Update", "Connect", "Connect"]);
  const states = [...root.querySelectorAll(".connect-name")].map((name) => name.getAttribute("title"));
  expect(states).toEqual(["Connected", "Connected", "Not connected", "Not connected"]);
  expect(root.textContent).toMatch(/^An older Quillet.*helper has a new place.*Answers from.*in its own window/);

  phones.count = 1;
  store.notify();
  await pass();
  expect(root.textContent).toContain("A phone may take its time");

  await click("Claude Code: Update");
  await click("Cancel");
  expect(host.callsTo("hooks_preview")).toEqual([{ install: true }]);
  expect(host.callsTo("hooks_apply")).toEqual([]);

  store.change({ language: "tr" });
  await pass();
  expect(texts("b")).not.toContain("Claude limits");
  expect(host.callsTo("hooks_status")).toHaveLength(3);

  phones.pairing = true;
  store.notify();
  expect(root.textContent).toBe("Scan this");
});

test("a change is written once, with its preview's fingerprint, and any agent counts as connected", async () => {
  const { host, store, texts, button, click, open } = await panel();
  await open();
  expect(store.settings.hooksInstalled).toBe(false);

  await click("Codex: Connect");
  expect([texts("h2"), texts(".connect-diff > div")]).toEqual([["Codex: This will change"], ["  {", "- old", "+ new"]]);
  expect([texts(".del"), texts(".add")]).toEqual([["- old"], ["+ new"]]);
  button("Write the change")?.dispatchEvent(new MouseEvent("click", { detail: 2 }));
  expect(host.callsTo("agent_hooks_apply")).toEqual([]);

  host.reply("agent_hooks_list", [{ ...codex, installed: true }]);
  button("Write the change")?.click();
  await click("Write the change");

  expect(host.callsTo("agent_hooks_apply")).toEqual([{ agent: "codex", install: true, fingerprint: "f1" }]);
  expect(texts(".count")).toEqual(["Connected"]);
  expect(store.settings.hooksInstalled).toBe(true);
  expect(host.callsTo("save_settings")).toEqual([]);
});

test("the copy of the old file is promised only when there is an old file", async () => {
  const { host, root, click, open } = await panel();
  await open();
  const promised = async (backup: string) => {
    host.reply("agent_hooks_preview", { ...preview, backup });
    await click("Codex: Connect");
    const shown = root.textContent?.includes("A copy of the old file is kept next to it.");
    await click("Cancel");
    return shown;
  };
  expect(await promised("")).toBe(false);
  expect(await promised("C:\\Users\\me\\.codex\\hooks.json.bak-20260302-093000")).toBe(true);
});

test("a refusal is shown where it happened, and is gone on the next visit", async () => {
  const { host, store, texts, click, open } = await panel();
  host.fail("status_line_preview", "locked").fail("hooks_apply", "changed");
  await open();
  await click("Claude limits: Connect");
  expect(texts(".error")).toEqual(["Claude limits: locked"]);

  await click("Claude Code: Connect");
  expect(texts(".error")).toEqual([]);
  await click("Write the change");
  expect([texts(".error"), texts(".add")]).toEqual([["changed"], ["+ new"]]);

  store.close();
  await open();
  expect([texts(".error"), texts(".add")]).toEqual([[], []]);
  expect(host.callsTo("hooks_status")).toHaveLength(2);
});

test("the settings stand in when the program cannot tell", async () => {
  const { host, texts, open } = await panel({ hooksInstalled: true });
  host.fail("hooks_status", "no").fail("agent_hooks_list", "no");
  await open();
  expect([texts("button"), texts(".error")]).toEqual([["Disconnect", "Connect"], []]);
});
