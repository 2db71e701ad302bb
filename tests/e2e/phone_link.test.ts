// Pairing, pushes and answers through the mailbox, against stand-ins that share no code with the program.

import { execFileSync } from "node:child_process";
import { expect, onTestFinished, test } from "vitest";
import type { PairingCode, PhoneView } from "../../ui/src/bridge/phone.ts";
import { serviceHost } from "../standins/network/internet.ts";
import type { Phone } from "../standins/phone/phone.ts";
import { PhoneWorld } from "../standins/phone/world.ts";
import { ask } from "./harness/ask.ts";
import { type Quillet, startQuillet, until } from "./harness/index.ts";

async function start(settings: object = {}) {
  const world = new PhoneWorld();
  onTestFinished(() => world.close());
  const app = await startQuillet({ settings, beforeStart: (home) => world.internet.connect(home) });
  return { app, world };
}

async function pair(app: Quillet, phone: Phone): Promise<void> {
  const { code } = await app.call<PairingCode>("phone_pair", { lang: "en" });
  await phone.pair(code);
  await app.events.next("phone-paired");
}

function scan(picture: Buffer): string {
  const options = ["--quiet", "--raw", "--nodbus", "-Sdisable", "-Sqr.enable", "png:-"];
  return execFileSync("zbarimg", options, { input: picture, encoding: "utf8" }).trim();
}

async function request(app: Quillet, command: string) {
  const message = { hook_event_name: "PermissionRequest", session_id: "s", tool_name: "Bash", tool_input: { command } };
  const agent = await ask(app, () => app.hook([], message));
  const requestId = app.calls.all<{ requestId: string }>("approval_ack").at(-1)?.requestId;
  return { agent, requestId };
}

test("a phone scans the screen, is greeted, outlives a restart and is told of its removal", async () => {
  // With no agent connected, the connect panel opens by itself at every start.
  const { app, world } = await start({ theme: "dark" });
  const phone = world.newPhone({ name: " Ada's\u0007 phone ", app: true });

  await app.button("Your phone: Connect").click();
  const code = await app.page.locator(".qr svg").getAttribute("aria-label");
  const address = scan(await app.screenshot("phone-pairing"));
  expect(address).toBe(`https://${serviceHost}/phone/#${code}`);

  const { hello, done } = await phone.pair(address);
  expect(done).toEqual({ ok: true, who: phone.id });
  expect(hello).toEqual({ computer: expect.any(String), lang: "en", who: expect.stringMatching(/^[0-9a-f]{64}$/) });
  expect(await phone.take("pc")).toEqual(hello);
  expect(await phone.nextPush("title")).toEqual({
    ttl: 100,
    payload: { title: "Quillet", body: "This is how your agents will reach you.", lang: "en", pc: phone.id },
  });

  await app.page.getByRole("switch", { name: "Run saved commands" }).click();
  await app.events.next<PhoneView[]>("phones-changed", ([stored]) => stored?.may.run === true);
  await app.screenshot("phone-permissions");
  const before = await app.call("phones_list");
  expect(before).toMatchObject([{ id: phone.id, name: "Ada's phone", app: true, push: true }]);

  await app.restart();
  expect(await app.call("phones_list")).toEqual(before);
  await app.button("Disconnect").click();
  await app.button("Disconnect?").click();
  expect(await phone.take("r-bye")).toEqual({ bye: true });
  expect(await app.call("phones_list")).toEqual([]);
});

test("a code leaves the screen with a crashed page, and is put away", async () => {
  const { app } = await start();
  await app.call("phone_pair", { lang: "en" });
  await app.relay.failProcess();
  await app.waitForLog("phone: the code was put away");
});

test("a phone approves an agent's request, and the service can neither read nor reuse that", async () => {
  const { app, world } = await start({ hooksInstalled: true, phoneWhen: "always" });
  const phone = world.newPhone();
  await pair(app, phone);
  const slots = world.mailbox.slots(phone.channel.name);

  const first = await request(app, "npm run first-secret");
  const { ttl, payload } = await phone.nextPush("id");
  const token = String(payload.id);
  expect(ttl).toBe(14_400);
  expect(await phone.take(`r-${token}`)).toMatchObject({
    id: token,
    lasts: 14_400_000,
    subject: "npm run first-secret",
  });
  await app.waitForLog(/waits for the phone/);
  phone.answer(token, "allow");
  const approval = slots.get(`a-${token}`) ?? "";
  expect((await first.agent.finished()).stdout).toContain('"behavior":"allow"');
  expect(await phone.take(`r-${token}`)).toEqual({ id: token, over: "approved" });

  const second = await request(app, "npm run second-secret");
  const next = String((await phone.nextPush("id")).payload.id);
  slots.set(`a-${token}`, approval);
  slots.set(`a-${next}`, approval);
  slots.set("a-echo", slots.get(`r-${next}`) ?? "");
  await until("the forgeries to be taken", () => !slots.has("a-echo"));
  phone.answer(next, "deny");
  expect((await second.agent.finished()).stdout).toContain('"behavior":"deny"');

  // The agent may hear the answer before the page does.
  await app.events.next<{ requestId: string }>("phone-answer", (answer) => answer.requestId === second.requestId);
  expect(app.events.all("phone-answer")).toEqual([
    { requestId: first.requestId, say: "allow", answers: null, phone: "Ada's phone" },
    { requestId: second.requestId, say: "deny", answers: null, phone: "Ada's phone" },
  ]);
  expect(world.internet.requests.filter(({ body }) => body.includes("-secret"))).toEqual([]);
});

test("an app that has lost the right to answer approves nothing", async () => {
  const { app, world } = await start({ hooksInstalled: true, phoneWhen: "always" });
  const [revoked, other] = [world.newPhone({ app: true }), world.newPhone({ name: "Other" })];
  await pair(app, revoked);
  await pair(app, other);

  const { agent } = await request(app, "npm test");
  const token = String((await other.nextPush("id")).payload.id);
  await app.call("phone_may", { id: revoked.id, may: { answer: false, control: true, run: false, notices: false } });
  revoked.answer(token, "allow");
  await app.waitForLog(new RegExp(`phone: ${revoked.id} may not answer`));
  other.answer(token, "deny");

  expect((await agent.finished()).stdout).toContain('"behavior":"deny"');
  // The agent may hear the answer before the page does.
  await app.events.next("phone-answer");
  expect(app.events.all("phone-answer")).toMatchObject([{ phone: "Other" }]);
});
