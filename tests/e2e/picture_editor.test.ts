// From a picture on the shelf to the pixels of its saved copy.

import { readFileSync } from "node:fs";
import { expect, test } from "vitest";
import { type Quillet, Stage, startQuillet } from "./harness/index.ts";
import { ACCOUNT_PAGE, drawPicture, lookAtPicture } from "./harness/pictures.ts";

const BAR = [16, 16, 20, 255];
const WHITE = [255, 255, 255, 255];

async function edit(app: Quillet, file: Buffer): Promise<void> {
  // The pointer keeps open the panel that the island begins with.
  await app.page.locator(".panel-navigation button").first().click();
  await app.dropFiles([app.home.write("Pictures\\shot.png", file)]);
  await app.page.locator(".shelf-actions > .pill:not(.main)").click();
}

/** Saves, and gives the file that the editor names. */
async function save(app: Quillet, name: string): Promise<Buffer> {
  await app.button("Save a copy").click();
  await app.page.getByText(`Saved and copied: ${name}`).waitFor();
  return readFileSync(app.home.hostPath(`Pictures\\${name}`));
}

/** Drags over the stage, between two points that are given as shares of the picture's width and height. */
async function dragOver(app: Quillet, from: [number, number], to: [number, number]): Promise<void> {
  const canvas = app.page.locator(".picture-canvas");
  await canvas.hover();
  const { width = 0, height = 0 } = (await canvas.boundingBox()) ?? {};
  const at = ([x, y]: [number, number]) => ({ x: x * width, y: y * height });
  await canvas.dragTo(canvas, { sourcePosition: at(from), targetPosition: at(to) });
}

/** Windows reads the account page at twice its size. */
async function letWindowsRead(app: Quillet): Promise<void> {
  const Words = [
    { Text: "Mail", BoundingRect: [200, 600, 260, 110] },
    { Text: "ada@example.org", BoundingRect: [800, 600, 1140, 130] },
  ];
  await new Stage(app.home).open({
    StorageFile: { GetFileFromPath: { OpenRead: {} } },
    BitmapTransform: {},
    BitmapDecoder: { Create: { PixelWidth: 1600, PixelHeight: 900, GetSoftwareBitmapTransformed: {} } },
    OcrEngine: { MaxImageDimension: 10_000, TryCreateFromUserProfileLanguages: { Recognize: { Lines: [{ Words }] } } },
  });
}

test("what is found or drawn over is covered in the copy, and the original stays", async () => {
  const app = await startQuillet();
  const original = await drawPicture(app.page, 1600, 900, ACCOUNT_PAGE);
  await edit(app, original);
  await app.button("Find sensitive text").click();
  await app.page.getByText("Windows has no language").waitFor();

  await letWindowsRead(app);
  await app.button("Find sensitive text").click();
  await app.page.getByText("Found and covered: 1.").waitFor();
  await dragOver(app, [0.9, 0.9], [0.7, 0.7]);
  await dragOver(app, [0.1, 0.7], [0.3, 0.9]);
  await dragOver(app, [0.2, 0.8], [0.2, 0.8]);

  const copy = await lookAtPicture(app.page, await save(app, "shot redacted.png"), [
    [391, 289],
    [978, 375],
    [1280, 720],
    [320, 720],
    [380, 330],
  ]);
  expect(copy).toEqual({ width: 1600, height: 900, pixels: [BAR, BAR, BAR, WHITE, WHITE] });
  expect(readFileSync(app.home.hostPath("Pictures\\shot.png")).equals(original)).toBe(true);
  await app.button("Back").click();
  await app.page.getByTitle("shot redacted.png").waitFor();
});

test("a transparent picture keeps no sharp stroke under a blur, is resized, and is white in a JPEG", async () => {
  const app = await startQuillet();
  await edit(app, await drawPicture(app.page, 400, 200, "c.fillRect(200, 60, 2, 80)"));
  await dragOver(app, [0.25, 0.2], [0.75, 0.8]);
  await app.button("Blur").click();
  const blurred = await lookAtPicture(app.page, await save(app, "shot redacted.png"), [
    [200, 100],
    [204, 100],
  ]);
  const [onStroke = 0, beside = 0] = blurred.pixels.map((pixel) => pixel[3]);
  expect(Math.abs(onStroke - beside)).toBeLessThan(8);

  await app.button("Resize").click();
  const width = app.page.getByRole("textbox", { name: "Width" });
  await width.clear();
  await width.pressSequentially("90");
  expect(await lookAtPicture(app.page, await save(app, "shot 90x45.png"))).toMatchObject({ width: 90, height: 45 });

  await app.button("Shrink").click();
  expect((await save(app, "shot converted.webp")).toString("latin1", 8, 12)).toBe("WEBP");
  await app.button("JPEG").click();
  expect((await lookAtPicture(app.page, await save(app, "shot converted.jpg"), [[5, 5]])).pixels).toEqual([WHITE]);
});

test("a file that is no picture leads back to the shelf", async () => {
  const app = await startQuillet();
  await edit(app, Buffer.from("words"));
  await app.page.getByText("This picture can’t be opened here.").waitFor();
  await app.button("Back").click();
  await app.page.getByTitle("shot.png").waitFor();
});

test.for([
  { theme: "light", language: "en" },
  { theme: "dark", language: "tr" },
])("every tool fits the panel ($theme, $language)", async ({ theme, language }) => {
  const app = await startQuillet({ settings: { theme, language } });
  async function look(name: string) {
    await app.screenshot(`picture/${theme}-${name}`);
    const overflow = (box: Element) => [box.scrollWidth - box.clientWidth, box.scrollHeight - box.clientHeight];
    expect(await app.page.locator(".panel-content").evaluate(overflow), name).toEqual([0, 0]);
  }
  await edit(app, await drawPicture(app.page, 1600, 900, ACCOUNT_PAGE));
  await app.page.locator(".picture-canvas").waitFor();
  await look("hide");
  const findSensitive = app.page.locator(".picture-row > .pill:not(.main)");
  await findSensitive.click();
  await app.page.locator(".picture-status:not(:empty)").waitFor();
  await look("hide-note");
  await letWindowsRead(app);
  await findSensitive.click();
  await app.page.locator(".picture-save:enabled").waitFor();
  if (theme === "dark") await app.page.locator(".segment:not(.picture-tools) button").last().click();
  await look("covered");

  const tools = app.page.locator(".picture-tools button");
  await tools.nth(1).click();
  await look("resize");
  await tools.nth(2).click();
  await app.page.locator(".picture-save:enabled").click();
  await app.page.getByText("shot converted.webp").waitFor();
  await look("shrink");
});
