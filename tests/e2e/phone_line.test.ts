// The live line at the level of commands and events, over real TLS and against a relay that cannot be trusted.

import { randomBytes } from "node:crypto";
import { expect, onTestFinished, test } from "vitest";
import type { May, PairingCode, RemoteAsk } from "../../ui/src/bridge/phone.ts";
import { PhoneWorld } from "../standins/phone/world.ts";
import { startQuillet, until, withoutViews } from "./harness/index.ts";

const nothing: May = { answer: false, control: false, run: false, notices: false, tell: false, talk: false };
const approval = { do: "answer", id: "request-1", say: "allow" };
const forged = "line: something on the line was not from the phone";

/** A paired phone with its app on the line. The test plays the page. */
async function start({ localRelay = false } = {}) {
  const world = new PhoneWorld();
  onTestFinished(() => world.close());
  const app = await startQuillet({
    async beforeStart(home) {
      await world.internet.connect(home);
      if (localRelay) home.env.QUILLET_RELAY = await world.relay.listenPlainly(home.loopback);
    },
    beforeLoad: withoutViews,
  });
  const phone = world.newPhone({ app: true });
  await phone.pair((await app.call<PairingCode>("phone_pair", { lang: "en" })).code);
  const remote = await world.openApp(phone);

  const here = (wanted: boolean) => app.events.next<{ here: boolean }>("remote-here", ({ here }) => here === wanted);
  const asked = (kind: string) => app.events.next<{ what: RemoteAsk }>("remote-asked", ({ what }) => what.do === kind);
  const approvals = () =>
    app.events.all<{ what: RemoteAsk }>("remote-asked").filter(({ what }) => what.do === "answer");
  const say = (what: object) => app.call("remote_say", { phone: phone.id, what });
  expect(await here(true)).toEqual({ phone: phone.id, here: true });
  return { app, world, phone, remote, line: remote.line, here, asked, approvals, say };
}

test("an app talks to the page unseen by the relay, within its rights, until it is removed", async () => {
  const { app, phone, remote, line, here, asked, approvals, say } = await start();

  const replied = remote.ask(approval);
  expect(await asked("answer")).toEqual({ phone: phone.id, what: { ...approval, n: 1 } });
  expect(await say({ re: 1, ok: true, why: "" })).toBe(true);
  expect(await replied).toEqual({ re: 1, ok: true, why: "" });

  // Both are several times what is read or sent at once.
  const text = "gizli çay ".repeat(22_000);
  remote.tell({ do: "text", text });
  expect((await asked("text")).what.text).toBe(text);
  await say({ tooLong: text + text });
  await say({ text });
  expect(await remote.next(() => true)).toEqual({ text });
  await app.waitForLog(/line: \d+ bytes are too many/);
  expect([...line.fromApp, ...line.fromComputer].join()).not.toMatch(/gizli|request-1|"ok"/);

  await app.call("phone_may", { id: phone.id, may: nothing });
  expect(await remote.ask(approval)).toMatchObject({ ok: false, why: "not-allowed" });
  remote.close();
  await here(false);
  expect(approvals()).toHaveLength(1);

  await app.restart();
  expect(await say({})).toBe(false);
  await app.call("remote_ready");
  await remote.open();
  await here(true);
  await app.call("remote_ready");
  await here(true);
  expect(await remote.ask(approval)).toMatchObject({ why: "not-allowed" });
  expect(await app.call("remote_about")).toEqual({ name: expect.any(String), canSleep: expect.any(Boolean) });

  await app.call("phone_remove", { id: phone.id });
  await until("the computer to hang up", () => !line.computerIsOn);
  expect(await say({})).toBe(false);
});

test("a request that the app shows needs no push, and an app that leaves is answered first", async () => {
  const { app, phone, remote, line } = await start();
  const wants = { asks: true, done: false, limits: false, notices: false, away: false };
  remote.tell({ do: "seen", id: "request-1" });
  expect(await remote.ask({ do: "wants", ...wants })).toMatchObject({ ok: true });

  await app.call("phone_ask", { requestId: "request-1", note: {}, card: {}, long: false });
  await app.events.next("phone-asked");
  expect(phone.traits.subscription?.messages).toEqual([]);

  expect(await remote.ask({ do: "bye" })).toMatchObject({ ok: true });
  await until("the computer to hang up", () => !line.computerIsOn);
  expect(await app.call("phones_list")).toEqual([]);
});

test("QUILLET_RELAY leads the line to a relay on this computer, without TLS and without a lookup", async () => {
  const { world, remote } = await start({ localRelay: true });
  expect(await remote.ask({ do: "nonsense" })).toMatchObject({ why: "unknown" });
  expect(world.internet.requests.map(({ path }) => path)).not.toContain("/line.json");
});

test("a relay that replays and reorders gets nothing done", async () => {
  const { app, remote, line, here, asked, approvals, say } = await start();
  remote.tell(approval);
  await asked("answer");
  const recording = [...line.fromApp];

  // The app's "hi" again: its next frame and the computer's still carry on the old counts.
  await say({ first: true });
  await remote.next("first");
  line.inject(...recording.slice(0, 1));
  expect(await remote.ask({ do: "nonsense" })).toMatchObject({ why: "unknown" });

  // The whole visit again, as if the app had come back.
  line.inject('{"peer":true}', ...recording);
  await here(false);
  await app.waitForLog(forged);
  await here(true);

  // An approval that overtakes what the app said before it.
  line.withholding = true;
  remote.tell({ do: "state" });
  remote.tell(approval);
  line.inject(...line.fromApp.slice(-2).reverse());
  line.withholding = false;
  await here(false);
  await here(true);

  expect(approvals()).toHaveLength(1);
  expect(app.log().split(forged)).toHaveLength(2);
});

test("a relay that floods, overfills and cuts only delays the app", async () => {
  const { app, remote, line, here, approvals } = await start();
  const junk = [
    "pong",
    "{",
    "[".repeat(4_000),
    JSON.stringify({ hi: "x" }),
    JSON.stringify(approval),
    "",
    randomBytes(99),
  ];
  remote.close();
  for (let round = 0; round < 300; round++) line.inject(...junk);
  line.inject(Buffer.alloc(257_024));
  await remote.open();
  await here(true);
  expect(line.connections).toBe(1);

  const blows: [() => void, string | RegExp][] = [
    [() => line.inject(Buffer.alloc(257_025)), "line: more came than it should"],
    [() => line.cut(), /line: the line broke \(\d+\)/],
    [() => line.cut(4001), "line: another computer uses this line"],
  ];
  for (const [strike, logged] of blows) {
    strike();
    await app.waitForLog(logged);
    await here(true);
  }

  expect(await remote.ask({ do: "nonsense" })).toMatchObject({ why: "unknown" });
  expect(approvals()).toEqual([]);
});
