import { expect, test } from "vitest";
import { type Quillet, startQuillet } from "./harness/index.ts";

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** No agent is connected in a fresh home, so the island begins with the panel open. */
async function rest(app: Quillet): Promise<void> {
  await app.inMode("panel");
  await app.launchAgain("--shortcut", "togglePanel");
  await app.calls.next<{ collapsed: boolean }>("set_collapsed", ({ collapsed }) => collapsed);
}

/** The program is told of such a box, and the island comes to lie exactly there. */
async function expectBox(app: Quillet, expected: Partial<Box>): Promise<void> {
  const told = () => app.calls.all<Box>("set_island_rect").at(-1);
  await expect.poll(told).toMatchObject(expected);
  await expect.poll(() => app.page.locator(".brell").boundingBox()).toEqual(told());
}

test.for([
  { edge: "top", theme: "light", resting: { x: 292, y: 0, width: 176, height: 32 } },
  { edge: "left", theme: "dark", resting: { x: 0, y: 196, width: 40, height: 108 } },
  { edge: "right", theme: "custom", resting: { x: 720, y: 196, width: 40, height: 108 } },
])("at the $edge the island rests, glances, opens and closes behind the pointer", async ({ edge, theme, resting }) => {
  const app = await startQuillet({ settings: { edge, theme } });
  const { page } = app;
  await rest(app);
  await expectBox(app, resting);
  await app.screenshot(`island/${edge}-rest`);

  await page.mouse.move(resting.x + 20, resting.y + resting.height / 2);
  await app.inMode("glance");
  await expectBox(app, { width: 320, height: 92 });
  await app.screenshot(`island/${edge}-glance`);

  await page.getByRole("button", { name: "Nothing needs you" }).click();
  await page.getByRole("button", { name: "Agents", exact: true, pressed: true }).waitFor();
  await expectBox(app, { width: 628, height: 388 });
  await app.screenshot(`island/${edge}-panel`);

  await page.mouse.move(380, 495);
  await app.inMode("rest");
  await expectBox(app, resting);
});

test("the panel is worked by keyboard, and the page takes neither zoom keys nor a context menu", async () => {
  const app = await startQuillet();
  const { page } = app;
  await app.inMode("panel");

  const reached: (string | null)[] = [];
  while (reached.length < 11) {
    await page.keyboard.press("Tab");
    reached.push(await page.locator(":focus").getAttribute("aria-label"));
  }
  expect(reached.join(" ")).toBe("Search Connect Settings Agents Limits Media Clipboard Shelf Timer Devices Servers");
  await page.keyboard.press("Enter");
  await page.getByRole("button", { name: "Servers", exact: true, pressed: true }).waitFor();

  const allowed = await page.evaluate(`[
    new KeyboardEvent("keydown", { key: "+", ctrlKey: true, cancelable: true }),
    new WheelEvent("wheel", { ctrlKey: true, cancelable: true }),
    new MouseEvent("contextmenu", { cancelable: true }),
    new KeyboardEvent("keydown", { key: "=", ctrlKey: true, altKey: true, cancelable: true }),
    new WheelEvent("wheel", { cancelable: true }),
  ].map((event) => dispatchEvent(event))`);
  expect(allowed).toEqual([false, false, false, true, true]);
});

test("the island follows the system's colours and its wish for less motion", async () => {
  const app = await startQuillet({ colorScheme: "light" });
  await app.page.locator(".brell.light").waitFor();
  await app.page.emulateMedia({ colorScheme: "dark", reducedMotion: "reduce" });
  await app.page.locator(".brell.dark").waitFor();
  expect(await app.page.evaluate(`getComputedStyle(document.querySelector(".brell")).transitionDuration`)).toBe("0s");
});
