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
