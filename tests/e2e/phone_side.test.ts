// What a phone sees and does through the real page: answers over the line, files over WebRTC, and share links.

import { randomBytes } from "node:crypto";
import { readFileSync } from "node:fs";
import { expect, onTestFinished, test } from "vitest";
import type { PairingCode, PhoneView } from "../../ui/src/bridge/phone.ts";
import type { MediaCover } from "../../ui/src/bridge/system.ts";
import { allowLoopback, PhoneFileLine } from "../standins/phone/file_line.ts";
import { PhoneWorld } from "../standins/phone/world.ts";
import { ask, newPage, type Quillet, Stage, startQuillet, until } from "./harness/index.ts";
import { ACCOUNT_PAGE, drawPicture, lookAtPicture } from "./harness/pictures.ts";

const CF_UNICODETEXT = "13";

async function start(withApp: boolean, settings: object = {}) {
  const world = new PhoneWorld();
  onTestFinished(() => world.close());
  // With no agent connected the island begins open, at the connect panel.
  const app = await startQuillet({
    settings,
    beforeStart: (home) => world.internet.connect(home),
    beforeLoad: allowLoopback,
  });
  const phone = world.newPhone({ app: withApp });
  await phone.pair((await app.call<PairingCode>("phone_pair", { lang: "en" })).code);
  await app.events.next("phone-paired");
  return { app, world, phone };
}

const shows = (app: Quillet, text: string) => app.page.getByText(text).waitFor();

async function openLine(carry: (offer: string) => Promise<string>): Promise<PhoneFileLine> {
  const page = await newPage();
  onTestFinished(() => page.context().close());
  return PhoneFileLine.open(page, carry);
}

async function clipboardText(app: Quillet): Promise<string> {
  const editor = app.home.recorder("Editor.exe");
  await editor.start([{ do: "clipboard", format: CF_UNICODETEXT }]).finished();
  const bytes = Buffer.from(editor.records("clipboard").at(-1)?.bytes ?? "", "base64");
  return bytes.toString("utf16le").split("\0")[0] ?? "";
}

test("an app approves an agent's request over its line, and not once the right is revoked", async () => {
  const { app, world, phone } = await start(true);
  const remote = await world.openApp(phone);
  async function request(command: string) {
    const message = {
      hook_event_name: "PermissionRequest",
      session_id: "s",
      tool_name: "Bash",
      tool_input: { command },
    };
    const agent = await ask(app, () => app.hook([], message));
    const id = app.calls.all<{ requestId: string }>("approval_ack").at(-1)?.requestId;
    const shown = await remote.state<{ id: string }[]>("requests", (requests) => requests[0]?.id === id);
    expect(shown).toMatchObject([{ subject: command }]);
    return { agent, allow: { do: "answer", id, say: "allow" } };
  }

  const first = await request("git push --force");
  expect(await remote.ask(first.allow)).toMatchObject({ ok: false, why: "sure" });
  expect(await remote.ask({ ...first.allow, sure: true })).toMatchObject({ ok: true });
  expect((await first.agent.finished()).stdout).toContain('"behavior":"allow"');

  const second = await request("npm test");
  const [{ may }] = await app.call<[PhoneView]>("phones_list");
  await app.call("phone_may", { id: phone.id, may: { ...may, answer: false } });
  await remote.state("requests", (requests) => requests === null);
  expect(await remote.ask(second.allow)).toMatchObject({ ok: false, why: "not-allowed" });
  await app.page.getByRole("button", { name: "Deny" }).click();
  expect((await second.agent.finished()).stdout).toContain('"behavior":"deny"');
});

test("an app that comes on its line is shown what plays, with a small cover", async () => {
  const { app, world, phone } = await start(true);
  const Base64 = (await drawPicture(app.page, 1600, 900, ACCOUNT_PAGE)).toString("base64");
  const GetCurrentSession = {
    SourceAppUserModelId: "Jukebox.exe",
    TryGetMediaProperties: { Title: "Harbour Lights", Artist: "", Thumbnail: { OpenRead: { Base64 } } },
    GetTimelineProperties: {},
    GetPlaybackInfo: { PlaybackStatus: 4, Controls: {} },
  };
  await new Stage(app.home).open({
    DataReader: {},
    GlobalSystemMediaTransportControlsSessionManager: { Request: { GetCurrentSession } },
  });

  const remote = await world.openApp(phone);

  const { key, data } = await remote.state<MediaCover>("cover", Boolean);
  const jpeg = Buffer.from(data.replace("data:image/jpeg;base64,", ""), "base64");
  expect(await lookAtPicture(app.page, jpeg)).toMatchObject({ width: 320, height: 180 });
  expect(remote.now.media).toMatchObject({ title: "Harbour Lights", playing: true, cover: key });
});

test("a file goes from an app to the shelf and back, byte for byte, until the app loses control", async () => {
  const { app, world, phone } = await start(true);
  const remote = await world.openApp(phone);
  const bytes = randomBytes(6_000_001);

  await app.button("Devices").click();
  await app.button("Ada's phone: Open").click();
  await remote.next("files");
  const line = await openLine(async (sdp) => (await remote.ask<{ sdp: string }>({ do: "call", sdp })).sdp);
  await line.sendFile("..\\..\\CON.txt", bytes);
  await shows(app, "On the shelf: _CON.txt");
  expect(readFileSync(app.home.hostPath("Downloads/Quillet/_CON.txt")).equals(bytes)).toBe(true);

  await app.button("Shelf").click();
  await app.page.getByRole("button", { name: "_CON.txt" }).first().click();
  await app.screenshot("phone-shelf");
  await app.button("Send to Ada's phone").click();
  const back = await line.nextFile();
  expect(back.header).toEqual({ k: "file", name: "_CON.txt", size: bytes.length, type: "text/plain" });
  expect(back.bytes.equals(bytes)).toBe(true);
  await shows(app, "Sent: _CON.txt");
  await app.screenshot("phone-line-linked");

  await app.button("Connect").click();
  await app.page.getByRole("switch", { name: "Control this computer" }).click();
  await line.becomes("closed");
});

test("a phone without the app is called by a push, links through the mailbox, and trades texts", async () => {
  const { app, phone } = await start(false, { clipboard: true });
  await app.button("Clipboard").click();
  await app.home
    .recorder("Editor.exe")
    .start([{ do: "copy", text: "çay for two 🍵" }])
    .finished();
  await app.page.getByText("çay for two").hover();

  await app.button("Send to Ada's phone").click();
  await phone.nextPush("files");
  await app.screenshot("phone-line-waiting");
  const line = await openLine(async (sdp) => {
    phone.put("t-1", { sdp, n: 1 });
    return (await phone.take<{ sdp: string }>("u-line")).sdp;
  });
  expect(await line.nextText()).toBe("çay for two 🍵");

  await line.sendFrame({ k: "text", text: "coming" });
  await shows(app, "Text from the phone is on the clipboard.");
  expect(await clipboardText(app)).toBe("coming");
  await app.button("Ada's phone: Disconnect").click();
  await line.becomes("closed");
});

test("the editor makes a link that opens with the key in its fragment, and takes it down", async () => {
  const { app, world, phone } = await start(false);
  const bytes = await drawPicture(app.page, 1600, 900, ACCOUNT_PAGE);
  await app.button("Shelf").click();
  await app.dropFiles([app.home.write("Pictures\\shot.png", bytes)]);
  await app.button("Edit").click();
  await app.button("Share").click();

  await app.button("Get a link").click();
  await shows(app, "6 days left");
  await app.screenshot("phone-share");
  const link = await until("the link", () => clipboardText(app));
  expect(world.pictures.view(link)).toEqual({ type: "image/png", bytes });

  await app.button("Take down").click();
  await shows(app, "Taken down.");
  expect(() => world.pictures.view(link)).toThrow("no such picture");

  world.internet.serve(({ method }) => (method === "PUT" ? { status: 429 } : undefined));
  await app.button("Get a link").click();
  await shows(app, "That was the last link for today.");
  await app.button("Send to Ada's phone").click();
  await phone.nextPush("files");
});
