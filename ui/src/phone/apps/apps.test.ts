import { expect, test } from "vitest";
import type { May } from "../../bridge/index.ts";
import { mount, pass } from "../../store/testing.ts";
import { jsonBytes } from "../request-views.ts";
import { ALL, NONE, phone, startPage } from "../testing.ts";

const track = { app: "Player", title: "Song", artist: "", playing: true, position: 0, at: 0, duration: 99, cover: "" };
const abilities = { canToggle: true, canNext: true, canPrevious: true, canSeek: true };
const talk = { said: [{ who: "you", text: "hi", at: 1 }], from: 0, to: 9, older: false, fresh: false };

/** A busy computer, and an app on its line. */
async function start(may: May) {
  const page = await startPage(phone("a", { name: "Ada", may }));
  const { store, host, hook, request, said } = page;
  host.reply("commands_list", [
    { id: "mild", command: "npm test", folder: "C:\\shop" },
    { id: "wild", command: "git push --force", folder: "C:\\shop" },
  ]);
  host.reply("servers_list", [{ id: "web", name: "shop", port: 3000, since: 1, folder: "C:\\shop" }]);
  for (const command of ["command_run", "server_stop", "phone_text", "next_remove"]) host.reply(command, true);
  host.reply("next_add", "").replyWith("talk_read", ({ agent }) => (agent ? Promise.reject("no history") : talk));
  hook("UserPromptSubmit");
  hook("UserPromptSubmit", { session_id: "g", quillet_agent: "gemini" });
  request("mild", "Bash", { command: "npm test" });
  request("wild", "Bash", { command: "git push --force" });
  request("cut", "Bash", { command: "ls" }, { quillet_cut: true });
  const notes = [{ id: "n", text: "x".repeat(141), from: "" }];
  host.emit("next-changed", [{ session: "s", agent: "", project: "shop", cwd: "", notes }]);
  host.emit("media", { ...track, ...abilities });
  host.emit("volume", { device: "Speakers", level: 20, muted: false, apps: [] });
  store.remember("notice", "Bank", "Your code is 1234");
  host.emit("remote-here", { phone: "a", here: true });
  await pass(120);

  const pushes = () => said().flatMap(({ now }) => (now ? [now as Record<string, unknown>] : []));
  const agents = (pushes()[0]?.agents ?? []) as { key: string; state: string; takes: boolean }[];
  const keyOf = (takes: boolean) => agents.find((agent) => agent.state === "working" && agent.takes === takes)?.key;
  return { ...page, pushes, keys: { CLAUDE: keyOf(true), GEMINI: keyOf(false) } as Record<string, unknown> };
}

test("an app gets the whole state, then what changes, and loses what it has no more right to", async () => {
  const { host, pushes, ask } = await start(ALL);
  const waiting = { state: "waiting" };
  expect(pushes()).toMatchObject([
    {
      pc: { name: "DESK", version: "1.2.3", canSleep: true, may: ALL },
      requests: [{ id: "mild", agent: "Claude Code" }, { risk: "high" }, { cut: true }],
      agents: [waiting, waiting, waiting, { next: [{ id: "n", text: `${"x".repeat(140)}…` }] }, { takes: false }],
      media: track,
      commands: [{ risk: "check" }, { risk: "high" }],
      recent: [{ kind: "notice" }],
    },
  ]);
  expect(pushes()[0]?.servers).toEqual([{ id: "web", name: "shop", port: 3000, since: 1 }]);

  await ask({ do: "timer", start: 5 });
  await pass(10_000);
  expect(pushes().slice(1)).toEqual([
    { timer: { countdown: expect.objectContaining({ total: 300_000 }), alarms: [] } },
  ]);
  expect(host.callsTo("servers_list")).toHaveLength(2);

  host.emit("phones-changed", [phone("a", { may: NONE })]);
  await ask({ do: "state" });
  await pass(30_000);
  const none = { requests: null, media: null, cover: null, volume: null, timer: null, commands: null, servers: null };
  expect(pushes()[2]).toMatchObject({ ...none, recent: [], agents: Array(5).fill({ next: [] }) });
  expect(host.callsTo("servers_list")).toHaveLength(2);

  host.emit("phones-changed", []);
  await pass(1000);
  expect(pushes()).toHaveLength(3);
  expect(host.callsTo("media_watch")).toEqual([{ on: true }, { on: false }]);
});

test("a switched right reaches the app at once when it is taken away, and only once stored when it is given", async () => {
  const { store, host, pushes } = await start(NONE);
  let stored = (_: null) => {};
  host.replyWith("phone_may", () => new Promise((resolve) => (stored = resolve)));
  store.openPanel("connect");
  const root = mount(store, () => store.slot("connect.phones"));
  const click = (name: string) => {
    const named = (button: Element) => (button.textContent || button.getAttribute("aria-label")) === name;
    [...root.querySelectorAll("button")].find(named)?.click();
    return pass(1000);
  };
  const requests = () => Object.assign({}, ...pushes()).requests;

  await click("Permissions");
  await click("Answer requests");
  expect(host.callsTo("phone_may")).toHaveLength(1);
  expect(requests()).toBeNull();
  host.reply("phones_list", [phone("a", { name: "Ada", may: { ...NONE, answer: true } })]);
  stored(null);
  await pass(1000);
  expect(requests()).toHaveLength(3);

  await click("Answer requests");
  expect(requests()).toBeNull();
});

test("requests share a budget, and no message outgrows the line", async () => {
  const { host, request, said } = await startPage(phone("a", { may: ALL }));
  for (const id of "12345") request(id, "ExitPlanMode", { plan: "計".repeat(19_000) });
  host.emit("media", { ...track, ...abilities, title: "x".repeat(100_000) });
  host.emit("remote-here", { phone: "a", here: true });
  await pass(120);

  const [whole, reduced] = [{ cut: false }, { cut: true, subject: "計".repeat(400) }];
  const now = Object.assign({}, ...said().map(({ now }) => now));
  expect(now).toMatchObject({ requests: [whole, whole, whole, reduced, reduced], media: { app: "Player" } });
  expect(Math.max(...said().map(jsonBytes))).toBeLessThan(255_936);
});

type Row = [ask: Record<string, unknown>, why: string, right?: keyof May, command?: string, args?: object];

const ASKS: Row[] = [
  [{ do: "answer", id: "mild", say: "allow" }, "", "answer", "approval_decision", { decision: "allow" }],
  [{ do: "answer", id: "wild", say: "allow", sure: true }, "", "answer", "approval_decision", { requestId: "wild" }],
  [{ do: "answer", id: "wild", say: "deny" }, "", "answer", "approval_decision", { decision: "deny" }],
  [{ do: "answer", id: "wild", say: "allow", sure: "true" }, "sure"],
  [{ do: "answer", id: "cut", say: "allow", sure: true }, "unknown"],
  [{ do: "answer", id: "mild", say: "always" }, "unknown"],
  [{ do: "answer", id: "mild", say: "answers", answers: {} }, "unknown"],
  [{ do: "answer", id: "gone", say: "allow" }, "late"],
  [{ do: "media", action: "seek", value: 30 }, "", "control", "media_control", { action: "seek", value: 30 }],
  [{ do: "media", action: "seek", value: "30" }, "unknown"],
  [{ do: "volume", level: 70 }, "", "control", "volume_set", { level: 70, muted: false }],
  [{ do: "volume", muted: true }, "", "control", "volume_set", { muted: true }],
  [{ do: "volume", level: 101, muted: true }, "unknown"],
  [{ do: "timer", cancel: true }, "", "control"],
  [{ do: "timer", start: 1441 }, "unknown"],
  [{ do: "text", text: "hi" }, "", "control", "phone_text", { text: "hi" }],
  [{ do: "text", text: " \n" }, "unknown"],
  [{ do: "call", sdp: "hello" }, "unknown", "control"],
  [{ do: "next", id: "CLAUDE", text: "more" }, "", "tell", "next_add", { session: "s", text: "more", from: "Ada" }],
  [{ do: "next", id: "GEMINI", text: "more" }, "late"],
  [{ do: "unnext", id: "n" }, "", "tell", "next_remove", { id: "n" }],
  [{ do: "talk", id: "CLAUDE", after: 7 }, "", "talk", "talk_read", { agent: "", id: "s", after: 7, before: null }],
  [{ do: "talk", id: "GEMINI" }, "none", "talk", "talk_read"],
  [{ do: "talk", id: "gone" }, "late"],
  [{ do: "talk", id: "CLAUDE", after: -1 }, "unknown"],
  [{ do: "talk", id: "CLAUDE", before: 1.5 }, "unknown"],
  [{ do: "run", id: "wild", sure: true }, "", "run", "command_run", { id: "wild" }],
  [{ do: "run", id: "wild" }, "sure"],
  [{ do: "run", id: "calc.exe" }, "late"],
  [{ do: "run", id: ["mild"] }, "unknown"],
  [{ do: "stop", id: "web" }, "", "run", "server_stop", { id: "web" }],
  [{ do: "stop", id: "4" }, "late"],
  [{ do: "constructor" }, "unknown"],
];

test.each(ASKS)("%j answers %j", async (what, why, right, command, args = {}) => {
  const { host, ask, keys } = await start(right ? { ...ALL, [right]: false } : ALL);
  const attempt = async () => {
    const before = host.calls.length;
    const reply = await ask({ ...what, id: keys[String(what.id)] ?? what.id });
    return { reply, calls: host.calls.slice(before).filter((call) => call.command !== "remote_say") };
  };
  if (right) {
    expect(await attempt()).toMatchObject({ reply: { ok: false, why: "not-allowed" }, calls: [] });
    host.emit("phones-changed", [phone("a", { name: "Ada", may: { ...NONE, [right]: true } })]);
    await pass();
  }

  const { reply, calls } = await attempt();

  expect(reply).toMatchObject({ ok: why === "", why, ...(what.do === "talk" && !why && { talk }) });
  expect(calls.slice(0, 1)).toMatchObject(command ? [{ command, args }] : []);
});
