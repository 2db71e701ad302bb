import { crc32 } from "node:zlib";
import { expect, test } from "vitest";
import type { ClipRow } from "../../ui/src/bridge/clips.ts";
import { type Quillet, startQuillet } from "./harness/index.ts";
import type { Step } from "./harness/recorder.ts";

const CF_DIB = "8";
const CF_UNICODETEXT = "13";
const CF_DIBV5 = "17";
const PRIVATE = "ExcludeClipboardContentFromMonitorProcessing";
const SECRET = "Tr0ub4dor&3";
const SIDE = 48;

const listed = (app: Quillet) => app.call("clips_list", { query: "" }) as Promise<ClipRow[]>;
const texts = async (app: Quillet) => (await listed(app)).map(({ kind, text }) => text || kind);

/** Another program on the same desktop. */
function otherProgram(app: Quillet) {
  const recorder = app.home.recorder("Editor.exe");
  const play = (step: Step) => recorder.start([step]).finished();
  return {
    recorder,
    play,
    /** Waits until the copy is in the history. */
    async copy(content: { text?: string; formats?: Record<string, string> }) {
      const before = JSON.stringify(await listed(app));
      await play({ do: "copy", ...content });
      await expect.poll(async () => JSON.stringify(await listed(app))).not.toBe(before);
    },
    async paste(format: string) {
      await play({ do: "clipboard", format });
      return Buffer.from(recorder.records("clipboard").at(-1)?.bytes ?? "", "base64");
    },
  };
}

/** A gradient in 32 bits, with the short header that most programs write. */
function gradient() {
  const header = Buffer.from(new Int32Array([40, SIDE, SIDE, (32 << 16) | 1, 0, 0, 0, 0, 0, 0]).buffer);
  const pixel = (at: number) => [255 - (at % SIDE) * 3, 60 + Math.floor(at / SIDE) * 3, (at % SIDE) * 5, 255];
  const pixels = Buffer.from(Array.from({ length: SIDE * SIDE }, (_, at) => pixel(at)).flat());
  return { pixels, dib: Buffer.concat([header, pixels]).toString("base64") };
}

/** A bitmap with the short header, whose fields may lie, and whatever follows it. */
function bitmap(
  width: number,
  height: number,
  bits: number,
  rest: Buffer,
  lies: { size?: number; compression?: number; colours?: number } = {},
) {
  const { size = 40, compression = 0, colours = 0 } = lies;
  const header = new Int32Array([size, width, height, (bits << 16) | 1, compression, 0, 0, 0, colours, 0]);
  return Buffer.concat([Buffer.from(header.buffer), rest]).toString("base64");
}

/** The start of a PNG that claims a size of its own, and no pixels. */
function pngClaiming(width: number, height: number) {
  const chunk = (type: string, data: Buffer) => {
    const typed = Buffer.concat([Buffer.from(type), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const check = Buffer.alloc(4);
    check.writeUInt32BE(crc32(typed));
    return Buffer.concat([length, typed, check]);
  };
  const facts = Buffer.alloc(13);
  facts.writeUInt32BE(width, 0);
  facts.writeUInt32BE(height, 4);
  facts.set([8, 6, 0, 0, 0], 8);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", facts), chunk("IEND", Buffer.alloc(0))]).toString("base64");
}

test("a copy made to harm the history is refused or read within its bytes, and the program goes on", async () => {
  const app = await startQuillet({ settings: { clipboard: true } });
  const other = otherProgram(app);
  const plenty = Buffer.alloc(4096, 0x7f);
  // Each unit takes three bytes of UTF-8, which makes a text beyond the limit, and there is no end to it.
  const unterminated = Buffer.alloc(68_000, 0x61).toString("base64");
  const hostile: Record<string, string>[] = [
    { [CF_DIBV5]: bitmap(16, 16, 32, plenty, { size: 1 << 20 }) },
    { [CF_DIBV5]: bitmap(-16, 16, 32, plenty) },
    { [CF_DIBV5]: bitmap(16, -0x80000000, 32, plenty) },
    { [CF_DIBV5]: bitmap(0x7fffffff, 0x7fffffff, 32, plenty) },
    { [CF_DIBV5]: bitmap(4096, 4096, 24, plenty) },
    { [CF_DIBV5]: bitmap(16, 16, 8, plenty, { colours: 0x40000000 }) },
    { [CF_DIBV5]: bitmap(16, 16, 32, plenty.subarray(0, 8), { compression: 3 }) },
    { PNG: pngClaiming(30_000, 30_000) },
    { [CF_UNICODETEXT]: unterminated },
    // Formats that the history does not keep: a file list whose paths lie beyond it and have no end, and markup.
    { "15": Buffer.from(new Int32Array([1 << 20, 0, 0, 0, 1, 0x5c005c]).buffer).toString("base64") },
    { "HTML Format": Buffer.from("Version:0.9\r\nStartHTML:-1\r\nEndHTML:99999999\r\n\xff\xfe<b>").toString("base64") },
  ];
  for (const [at, formats] of hostile.entries()) {
    await other.play({ do: "copy", formats });
    await other.copy({ text: `after ${at}` });
  }
  // Masks of nothing, and a palette longer than its depth allows: both are pictures all the same.
  await other.copy({ formats: { [CF_DIBV5]: bitmap(3, 2, 32, Buffer.alloc(36), { size: 52, compression: 3 }) } });
  await other.copy({ formats: { [CF_DIBV5]: bitmap(2, 2, 1, plenty.subarray(0, 2000), { colours: 300 }) } });

  const rows = await listed(app);
  expect(rows.map(({ kind, text }) => text || kind)).toEqual([
    "picture",
    "picture",
    ...hostile.map((_, at) => `after ${at}`).reverse(),
  ]);
  expect(rows.slice(0, 2).map(({ width, height }) => [width, height])).toEqual([
    [2, 2],
    [3, 2],
  ]);
});

test("what another program copies is listed, copied back and pinned over a restart", async () => {
  const app = await startQuillet({ settings: { theme: "light" } });
  const other = otherProgram(app);
  await app.button("Clipboard").click();
  await app.screenshot("clipboard/off");
  await app.button("Turn on clipboard history").click();
  await app.page.getByText("Nothing copied yet").waitFor();
  await app.screenshot("clipboard/empty");

  other.recorder.start([{ do: "window", title: "Notes" }]);
  await other.recorder.waitFor("window");
  const picture = gradient();
  await other.copy({ text: "git commit --amend\r\ngit push --force-with-lease" });
  await other.play({ do: "copy", text: "from a password manager", formats: { [PRIVATE]: "AAAAAA==" } });
  await other.copy({ formats: { [CF_DIB]: picture.dib } });
  for (const text of ["https://example.com/docs/start", "#ff7a45", SECRET]) await other.copy({ text });
  await app.button("Show").waitFor();
  const rows = await listed(app);
  expect(rows.map(({ kind }) => kind)).toEqual(["secret", "color", "link", "picture", "text"]);
  expect(rows[0]?.app).toBe("Editor");
  expect(await app.page.content()).not.toContain("Tr0ub4dor");
  await app.screenshot("clipboard/full");

  await app.button("Copy: Picture, 48 × 48").click();
  await expect.poll(async () => (await listed(app))[0]?.id).toBe(rows[3]?.id);
  expect(await listed(app)).toHaveLength(rows.length);
  expect((await other.paste(CF_DIBV5)).subarray(124)).toEqual(picture.pixels);

  expect(await app.call("clip_copy", { id: rows[0]?.id })).toBe(true);
  expect((await other.paste(CF_UNICODETEXT)).toString("utf16le")).toBe(`${SECRET}\0`);
  expect(await other.paste(PRIVATE)).toHaveLength(4);

  for (const text of ["Picture", "#ff7a45"]) {
    const row = app.page.getByRole("listitem").filter({ hasText: text });
    await row.getByRole("button", { name: "Pin", exact: true }).click();
    await row.getByRole("button", { name: "Unpin" }).waitFor();
  }
  await app.restart();
  await expect.poll(() => texts(app)).toEqual(["picture", "#ff7a45"]);
  await other.copy({ formats: { [CF_DIB]: picture.dib } });
  expect(await texts(app)).toEqual(["picture", "#ff7a45"]);
});

test("nothing is kept of the time that the history is off, however quickly it is switched", async () => {
  const app = await startQuillet({ settings: { clipboard: true, theme: "dark", language: "tr" } });
  const other = otherProgram(app);
  const { settings } = (await app.call("boot")) as { settings: object };
  const turn = (...states: boolean[]) =>
    Promise.all(states.map((clipboard) => app.call("save_settings", { settings: { ...settings, clipboard } })));

  await other.copy({ text: "pinned" });
  await app.call("clip_pin", { id: (await listed(app))[0]?.id, on: true });
  await other.copy({ text: "before" });
  await turn(false, true, false);
  await other.play({ do: "copy", text: "while off" });
  await turn(true, false, true);
  await other.copy({ text: SECRET });
  expect(await texts(app)).toEqual(["pinned", "secret"]);

  await app.button("Pano").click();
  await app.button("Göster").click();
  await app.page.getByText(SECRET).waitFor();
  await app.screenshot("clipboard/revealed-dark");
});
