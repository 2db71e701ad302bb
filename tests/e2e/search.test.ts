import { expect, test } from "vitest";
import { type Quillet, startQuillet } from "./harness/index.ts";

/** Gives files that end in ".plan" to a program that records how it was started. */
const planViewer = {
  "HKCR\\.plan": { "": "planfile" },
  "HKCR\\planfile\\shell\\open\\command": { "": 'C:\\windows\\viewer.exe "%1"' },
};

async function searchFor(app: Quillet, text: string, names: string[]) {
  await app.launchAgain("--shortcut", "search");
  await app.page.locator(".search input:focus").waitFor();
  await app.page.keyboard.type(text);
  await expect.poll(() => app.page.locator(".search-result b").allTextContents()).toEqual(names);
}

test("files are found and opened from the keyboard, however long their paths", async () => {
  const deep = Array.from({ length: 7 }, (_, level) => `a folder with quite a long name, number ${level}`).join("/");
  const app = await startQuillet({
    registry: planViewer,
    files: { "Documents/Zürich.plan": "", "Documents/zurich trip.plan": "", [`${deep}/buried.plan`]: "deep" },
  });
  const viewer = app.home.recorder("C:/windows/viewer.exe");

  await searchFor(app, "zurich", ["Zürich.plan", "zurich trip.plan"]);
  await app.page.keyboard.press("ArrowDown");
  await app.page.keyboard.press("Enter");
  expect(await viewer.waitFor("start")).toMatchObject({
    arguments: [app.home.windowsPath("Documents/zurich trip.plan")],
    folder: app.home.windowsPath("Documents"),
  });

  await searchFor(app, "buried", ["buried.plan"]);
  await app.page.keyboard.press("Enter");
  const [opened = ""] = (await viewer.waitFor("start", 1)).arguments;
  expect(opened).toMatch(/\\buried\.plan$/);
  expect((await app.home.run("cmd", ["/c", "type", opened])).stdout).toBe("deep");
});
