import { h } from "preact";
import { expect, onTestFinished, test, vi } from "vitest";
import type { PhoneView } from "../../bridge/index.ts";
import { mount, pass, testStore } from "../../store/testing.ts";
import { Phones } from "../index.ts";
import { NONE, phone } from "../testing.ts";
import { FileLine } from "./file-line.ts";
import { LineRow } from "./line-row.tsx";

class FakeChannel extends EventTarget {
  readyState = "open";
  bufferedAmount = 0;
  /** Frames as values, chunks as their lengths. */
  readonly sent: unknown[] = [];

  send(data: string | ArrayBuffer): void {
    this.sent.push(typeof data === "string" ? JSON.parse(data) : data.byteLength);
  }

  close(): void {
    this.readyState = "closed";
    this.dispatchEvent(new Event("close"));
  }

  /** A number stands for a chunk of that length. */
  hear(...messages: (object | string | number | null)[]): void {
    for (const message of messages) {
      const text = typeof message === "string" ? message : JSON.stringify(message);
      const data = typeof message === "number" ? new ArrayBuffer(message) : text;
      this.dispatchEvent(Object.assign(new Event("message"), { data }));
    }
  }
}

class FakePeer extends EventTarget {
  iceGatheringState = "complete";
  localDescription = { sdp: "v=0 answer" };
  closed = false;
  setRemoteDescription = async ({ sdp }: { sdp: string }) => sdp.includes("bad") && Promise.reject("bad offer");
  createAnswer = async () => ({});
  setLocalDescription = async () => {};

  close(): void {
    this.closed = true;
  }

  connect(): FakeChannel {
    const channel = new FakeChannel();
    this.dispatchEvent(Object.assign(new Event("datachannel"), { channel }));
    return channel;
  }
}

async function start(first: PhoneView = phone("a")) {
  const peers: FakePeer[] = [];
  class RecordedPeer extends FakePeer {
    constructor() {
      super();
      peers.push(this);
    }
  }
  vi.stubGlobal("RTCPeerConnection", RecordedPeer);
  onTestFinished(() => void vi.unstubAllGlobals());

  const { store, host } = testStore();
  host.reply("phones_list", [first, phone("b")]);
  host.replyWith("shelf_about", ({ id }) => ({ name: `${id}.bin`, size: Number(id), type: "x/y" }));
  host.replyWith("shelf_part", ({ length }) => new ArrayBuffer(Number(length)));
  host.replyWith("phone_file_begin", ({ name }) => name);
  host.replyWith("phone_file_end", ({ token, whole }) => (whole ? token : null));
  const line = new FileLine(store, new Phones(store), () => {});
  await store.start();
  const row = mount(store, () => h(LineRow, { line, phone: first }));
  const link = async (id = "a") => {
    await line.accept(id, "v=0");
    const channel = peers.at(-1)?.connect() as FakeChannel;
    await pass();
    return channel;
  };
  return { host, line, row, peers, link };
}

const header = (name: unknown, size: unknown) => ({ k: "file", name, size, type: "x/y" });
const END = { k: "end" };

test("an app is asked to call, and gets what waited for it in slices and chunks", async () => {
  const { host, line, row, link } = await start();
  line.open("a", ["0", "2000000"], ["x".repeat(250_000)]);
  host.emit("remote-here", { phone: "a", here: true });
  expect(host.callsTo("phone_test")).toMatchObject([{ id: "a", note: { files: true } }]);
  expect(host.callsTo("remote_say")).toEqual([{ phone: "a", what: { files: true } }]);

  const channel = await link();
  await pass(300_000);

  const text = { k: "text", text: "x".repeat(200_000) };
  const chunks = [...Array(33).fill(60_000), 20_000];
  expect(channel.sent).toEqual([text, header("0.bin", 0), END, header("2000000.bin", 2_000_000), ...chunks, END]);
  expect(host.callsTo("shelf_part").map(({ length }) => length)).toEqual([960_000, 960_000, 80_000]);
  expect(row.textContent).toBe("aSent: 2000000.binDisconnect");
});

test("a send waits for a full buffer, but not beyond the channel's end, and claims nothing that was not sent", async () => {
  const { line, link } = await start();
  let channel = await link();
  channel.bufferedAmount = 5_000_000;
  line.open("a", ["100000"]);
  await pass();
  expect(channel.sent).toHaveLength(1);
  channel.dispatchEvent(new Event("bufferedamountlow"));
  await pass();
  channel.close();
  await pass();
  expect(channel.sent).toEqual([header("100000.bin", 100_000), 60_000]);
  expect(line).toMatchObject({ state: "", note: expect.stringContaining("could not be reached") });

  channel = await link();
  channel.readyState = "closing";
  line.open("a", [], ["hello"]);
  await pass();
  expect(line.note).toContain("could not be reached");
});

test.each([
  ["a whole file", [header("f", 5), 2, "junk", null, 3, END], { f: true }],
  ["an empty one", [header("f", 0), END, END], { f: true }],
  ["a short one", [header("f", 5), 4, END], { f: false }],
  ["an overlong one", [header("f", 5), 5, 1, END], { f: false }],
  ["one that another displaces", [header("f", 5), 5, header("g", 1), 1, END], { f: false, g: true }],
  ["unsound headers", [header("", 1), 1, END, header("f", -1), END, header("f", "1"), 1, END], {}],
])("receiving %s", async (_, messages, ends) => {
  const { host, link } = await start();
  (await link()).hear(...messages);
  await pass();
  expect(host.callsTo("phone_file_end")).toEqual(Object.entries(ends).map(([token, whole]) => ({ token, whole })));
});

test("a refused chunk frees the file's place at once, and files take turns", async () => {
  const { host, line, link } = await start();
  const channel = await link();
  host.fail("phone_file_part", "disk full");
  channel.hear(header("f", 9), 3);
  await pass();
  channel.hear(3);
  await pass();
  expect(host.callsTo("phone_file_end")).toEqual([{ token: "f", whole: false }]);
  expect(line.note).toContain("That didn't work");

  host.reply("phone_file_part", null);
  const before = host.calls.length;
  channel.hear(3, END, header("g", 2), 1, 1, END, header("h", 0), END);
  await pass();
  const steps = host.calls.slice(before).map(({ command }) => command.replace("phone_file_", ""));
  expect(steps).toEqual(["begin", "part", "end", "begin", "end"]);
  expect(line.note).toBe("On the shelf: h");
});

test.each([
  ["is removed", []],
  ["loses control", [phone("a", { may: NONE })]],
])("the line closes when its phone %s", async (_, phones) => {
  const { host, line, peers, link } = await start();
  const channel = await link();
  channel.hear(header("f", 2), 1);

  host.emit("phones-changed", phones);
  channel.hear(1, END, { k: "text", text: "planted" });
  await pass();

  expect([line.state, channel.readyState, peers[0]?.closed]).toEqual(["", "closed", true]);
  expect(host.callsTo("phone_file_end")).toEqual([{ token: "f", whole: false }]);
  expect(host.callsTo("phone_text")).toEqual([]);
});

test("another phone's call takes the line over, but not what waited for the first", async () => {
  const { line, peers, link } = await start();
  line.open("a", ["5"], ["for a"]);
  await line.accept("a", "v=0");

  const channel = await link("b");

  expect(channel.sent).toEqual([]);
  expect(peers.map((peer) => peer.connect().readyState)).toEqual(["closed", "closed"]);
  expect(line).toMatchObject({ phone: "b", state: "linked" });
});

test("a call that fails or leads nowhere leaves no line behind", async () => {
  const { line, link } = await start();
  expect([await line.accept("a", "v=0 bad"), line.state]).toEqual(["", ""]);

  await link();
  expect(await line.accept("a", "v=0")).toBe("v=0 answer");
  await pass(20_000);
  expect(line.state).toBe("");
});

test("through the mailbox each new offer is answered, for four minutes", async () => {
  const { host, row } = await start(phone("a", { app: false }));
  const takes = [[{ sdp: "v=0 old" }], [null], [{ sdp: "v=0 bad" }], [{ sdp: "v=0", n: 1 }], [{ sdp: "v=0", n: 2 }]];
  host.replyWith("phone_line_take", () => takes.shift() ?? []);

  row.querySelector("button")?.click();
  await pass(239_999);
  expect(row.textContent).toMatch(/touch Files.*Cancel$/);
  await pass(1);
  const polls = host.callsTo("phone_line_take").length;
  await pass(60_000);

  expect(row.textContent).toMatch(/could not be reached.*Open$/);
  expect(host.callsTo("phone_line_put")).toEqual([{ id: "a", what: { sdp: "v=0 answer", n: 1 } }]);
  expect(host.callsTo("phone_line_take")).toHaveLength(polls);
  expect(host.callsTo("phone_test")).toEqual([]);
});
