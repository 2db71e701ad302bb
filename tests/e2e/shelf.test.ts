// Files onto the shelf and off it again, through the real page and program.

import { expect, test } from "vitest";
import { type Quillet, sessionInTerminal, startQuillet } from "./harness/index.ts";
import { ACCOUNT_PAGE, drawPicture } from "./harness/pictures.ts";

const titles = (app: Quillet) => app.page.locator(".shelf-face > b").allTextContents();

/** Without connected agents the island begins with a panel open, and it stays so while the pointer is on it. */
const openShelf = (app: Quillet) => app.page.locator(".panel-navigation button").nth(4).click();

/** Holds files over an element until the next drop, as a pointer that rests there would. */
async function holdFilesOver(app: Quillet, selector: string): Promise<void> {
  await app.page.evaluate(`{
    const dataTransfer = new DataTransfer();
    dataTransfer.items.add(new File([], "held"));
    const drag = () => new DragEvent("dragover", { dataTransfer, bubbles: true });
    const timer = setInterval(() => (document.querySelector("${selector}") ?? document.body).dispatchEvent(drag()), 50);
    addEventListener("drop", () => clearInterval(timer), { once: true });
  }`);
  await app.page.locator(`${selector}.lit`).first().waitFor();
}

test("files dropped on a session's zone land on the shelf and in the agent's window", async () => {
  const app = await startQuillet({ settings: { hooksInstalled: true } });
  const { home } = app;
  const terminal = await sessionInTerminal(app, "shop");

  await holdFilesOver(app, "[data-session]");
  const zone = app.page.locator("[data-session]");
  await zone.hover();
  const { x = 0, y = 0 } = (await zone.boundingBox()) ?? {};
  await app.dropFiles([home.write("C:\\notes\\plan.md", "# Plan"), home.write("C:\\My Files\\çay.txt", "")], {
    x: x + 50,
    y: y + 50,
  });

  expect((await terminal.waitFor("paste")).text).toBe('C:\\notes\\plan.md "C:\\My Files\\çay.txt" ');
  await app.page.getByText("In shop’s prompt.").waitFor();
  expect(await titles(app)).toEqual(["plan.md", "çay.txt"]);
  expect(terminal.records("enter")).toEqual([]);
});

test("a dropped file outlives a restart, and can be dragged out and taken off", async () => {
  const app = await startQuillet();
  await openShelf(app);
  await app.dropFiles([app.home.write("C:\\plan.md", "# Plan")]);
  await app.events.next("shelf-dropped");

  await app.restart();
  await openShelf(app);
  const tile = app.page.getByTitle("plan.md");
  await tile.dragTo(tile, { sourcePosition: { x: 20, y: 20 }, targetPosition: { x: 60, y: 40 } });
  // Nothing here takes a drop, so the drag ends without one.
  expect(await app.events.next("shelf-drag-done")).toBe(false);
  await app.waitForLog("shelf: 1 file(s) dragged out, dropped: false");

  await app.page.getByRole("button", { name: "Take off the shelf" }).click();
  await tile.waitFor({ state: "detached" });
  expect(app.home.exists("C:\\plan.md")).toBe(true);
});

test.for([
  { theme: "light", language: "en" },
  { theme: "dark", language: "tr" },
])("the panel and its drop zones fit their frame ($theme, $language)", async ({ theme, language }) => {
  const app = await startQuillet({ settings: { theme, language } });
  const { home, page } = app;
  async function look(name: string) {
    await app.screenshot(`shelf/${theme}-${name}`);
    expect(await page.locator(".panel-content").evaluate((box) => box.scrollWidth - box.clientWidth), name).toBe(0);
  }
  await openShelf(app);
  await page.locator(".shelf-hint").waitFor();
  await look("empty");

  for (const project of ["shop", "blog", "a-project-with-a-name-that-goes-on-and-on-and-on", "api"]) {
    await app.hook(["UserPromptSubmit"], { session_id: project, cwd: `C:\\code\\${project}` }).finished();
  }
  const picture = await drawPicture(page, 1600, 900, ACCOUNT_PAGE);
  home.write("C:\\designs\\logo.svg", "");
  const files = [
    home.write("C:\\account.png", picture),
    home.write("C:\\The quarterly report, with all its appendices.pdf", "x".repeat(480_000)),
    "C:\\designs",
    home.write("C:\\moved.docx", ""),
  ];
  await holdFilesOver(app, ".shelf-zone");
  await look("zones");
  await app.dropFiles(files);
  await page.getByTitle("moved.docx").waitFor();
  home.remove("C:\\moved.docx");
  await page.locator(".shelf-tile.missing").waitFor();
  for (const name of ["The quarterly", "designs"]) await page.getByTitle(name).click();
  await look("full");
  await page.locator(".shelf-send").click();
  await look("choice");
});
