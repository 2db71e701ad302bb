// The program's end of the file line, and share links, at the level of commands.

import { randomBytes } from "node:crypto";
import { readFileSync } from "node:fs";
import { expect, onTestFinished, test } from "vitest";
import type { LinkView, PairingCode } from "../../ui/src/bridge/phone.ts";
import type { ShelfList } from "../../ui/src/bridge/shelf.ts";
import { PhoneWorld } from "../standins/phone/world.ts";
import { Desk, key, type Quillet, startQuillet, until, withoutViews } from "./harness/index.ts";

/** One red pixel. */
const bitmap = Buffer.from(
  "424d3a0000000000000036000000280000000100000001000000010018000000000004000000000000000000000000000000000000000000ff00",
  "hex",
);

async function start() {
  const world = new PhoneWorld();
  onTestFinished(() => world.close());
  const app = await startQuillet({ beforeStart: (home) => world.internet.connect(home), beforeLoad: withoutViews });
  return { app, world };
}

/** Hands a file over as the page does, and gives its row on the shelf. */
async function receive(app: Quillet, name: string, bytes: Buffer) {
  const token = await app.call<string>("phone_file_begin", { name, size: bytes.length });
  for (let at = 0; at < bytes.length; at += 60_000) {
    await app.callWithBytes("phone_file_part", bytes.subarray(at, at + 60_000), { "x-token": token });
  }
  const kept = await app.call("phone_file_end", { token, whole: true });
  return until("the file on the shelf", async () =>
    (await app.call<ShelfList>("shelf_list")).files.find((row) => row.name === kept),
  );
}

/** Gives a function that pastes into another program's window, and says what came. */
async function pasting(app: Quillet): Promise<() => Promise<string>> {
  const editor = app.home.recorder("C:/editor.exe", [{ do: "window", title: "editor", y: 700 }]);
  editor.start();
  await editor.waitFor("window");
  return async () => {
    const before = editor.records("paste").length;
    const { text } = await until("a paste", async () => {
      await new Desk(app.home).play({ do: "keys", keys: [key.ctrl, "V".charCodeAt(0)] });
      return editor.records("paste").slice(before).at(-1);
    });
    return String(text);
  };
}

test("a file with a hostile name lands in Downloads, and is read back for the phone", async () => {
  const { app } = await start();
  const bytes = randomBytes(150_000);

  const { id, name } = await receive(app, "..\\..\\CON.txt", bytes);

  expect(name).toBe("_CON.txt");
  expect(readFileSync(app.home.hostPath("Downloads/Quillet/_CON.txt")).equals(bytes)).toBe(true);
  expect(await app.call("shelf_about", { id })).toEqual({ name, size: bytes.length, type: "text/plain" });
  expect(await app.callWithBytes("shelf_part", { id, from: 149_990, length: 99 })).toEqual(bytes.subarray(-10));

  expect(await app.call("shelf_about", { id: "unknown" })).toBeNull();
  await expect(app.callWithBytes("shelf_part", { id: "unknown", from: 0, length: 1 })).rejects.toThrow("gone");
  await expect(app.callWithBytes("phone_file_part", bytes)).rejects.toThrow("no such file");
  await expect(app.call("phone_file_part")).rejects.toThrow("no bytes");

  expect(await app.call("phone_text", { text: "çay 🍵" })).toBe(true);
  expect(await app.call("phone_text", { text: "" })).toBe(false);
  expect(await (await pasting(app))()).toBe("çay 🍵");
});

test("offers and their answer travel through the mailbox", async () => {
  const { app, world } = await start();
  const phone = world.newPhone();
  await phone.pair((await app.call<PairingCode>("phone_pair", { lang: "en" })).code);
  phone.put("t-1", { sdp: "one", n: 1 });
  phone.put("t-2", { sdp: "two", n: 2 });
  world.mailbox.slots(phone.channel.name).set("t-3", phone.channel.sealItem("t-1", { sdp: "moved" }));

  expect(await app.call("phone_line_take", { id: "unknown" })).toEqual([]);
  expect(await app.call("phone_line_take", { id: phone.id })).toMatchObject([{ sdp: "one" }, { sdp: "two" }]);
  expect(await app.call("phone_line_put", { id: "unknown", what: {} })).toBe(false);
  expect(await app.call("phone_line_put", { id: phone.id, what: { sdp: "answer", n: 1 } })).toBe(true);
  expect(await phone.take("u-line")).toEqual({ sdp: "answer", n: 1 });

  world.internet.serve(() => ({ status: 500 }));
  expect(await app.call("phone_line_take", { id: phone.id })).toEqual([]);
  await app.waitForLog("phone: the mailbox said 500");
});

test("a share link opens with the key in its fragment, which the store never sees, and can be taken down", async () => {
  const { app, world } = await start();
  const paste = await pasting(app);
  const photo = randomBytes(70_000);

  await app.call("share_make", await receive(app, "photo.JPG", photo));
  const link = await paste();
  expect(link).toMatch(/\/s\/#\w{16}[\w-]{43}$/);
  expect(world.pictures.view(link)).toEqual({ type: "image/jpeg", bytes: photo });
  const seen = world.internet.requests.map(({ path, headers, body }) => path + JSON.stringify(headers) + body).join();
  expect(seen).not.toContain(link.slice(-43));
  expect(app.home.read("%APPDATA%/Quillet/links.dat") + app.log()).not.toContain(link.slice(-43));

  await app.call("share_make", await receive(app, "dot.bmp", bitmap));
  const converted = world.pictures.view(
    await until("the new link", async () => (await paste()).replace(link, "") || null),
  );
  expect([converted.type, converted.bytes.toString("latin1", 1, 4)]).toEqual(["image/png", "PNG"]);

  await app.restart();
  const links = await app.call<LinkView[]>("share_list");
  expect(links.map(({ name }) => name)).toEqual(["dot.bmp", "photo.JPG"]);
  expect(await app.call("share_delete", links[1])).toBe(true);
  expect(() => world.pictures.view(link)).toThrow("no such picture");
  expect(await app.call("share_list")).toEqual(links.slice(0, 1));
});
