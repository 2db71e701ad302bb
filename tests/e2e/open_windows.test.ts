// Other programs' windows, through the real program.

import { expect, test } from "vitest";
import type { WindowEntry } from "../../ui/src/bridge/index.ts";
import { Desk, type Quillet, startQuillet, withoutViews } from "./harness/index.ts";

const WM_SYSCOMMAND = 0x112;
const SC_MINIMIZE = 0xf020;

async function showWindow({ home }: Quillet, program: string, title: string) {
  const recorder = home.recorder(`C:\\apps\\${program}.exe`, [{ do: "window", title, class: program }]);
  recorder.start();
  await recorder.waitFor("window");
  return recorder;
}

test("windows are listed, raised and closed, and an id is never given twice", async () => {
  const app = await startQuillet({ beforeLoad: withoutViews });
  // Wine shows the tray as a window of its own, behind the others.
  const list = async () => (await app.call<WindowEntry[]>("windows_list")).filter((row) => row.app !== "Explorer");
  const notes = await showWindow(app, "notes", "  Çay listesi ");
  await showWindow(app, "Quillet", "Another copy");
  await showWindow(app, "blank", " ");
  await showWindow(app, "editor", "main.js");

  expect(await list()).toMatchObject([
    { id: "w1", title: "main.js", app: "Editor", front: true },
    { id: "w2", title: "Çay listesi", front: false, minimized: false },
  ]);

  await new Desk(app.home).play({ do: "post", class: "notes", message: WM_SYSCOMMAND, wparam: SC_MINIMIZE });
  await expect.poll(list).toContainEqual(expect.objectContaining({ id: "w2", minimized: true }));
  expect(await app.call("window_picture", { id: "w2" })).toBeNull();
  expect(await app.call("window_show", { id: "w2" })).toBe(true);
  await expect.poll(list).toMatchObject([{ id: "w2", front: true, minimized: false }, { id: "w1" }]);

  expect(await app.call("window_close", { id: "w2" })).toBe(true);
  await notes.waitFor("close");
  expect(await app.call("window_show", { id: "w2" })).toBe(false);
  expect(await app.call("window_close", { id: "w2" })).toBe(false);
  await showWindow(app, "mail", "Inbox");
  expect(await list()).toMatchObject([{ id: expect.not.stringMatching(/^w[12]$/) }, { id: "w1" }]);
});

test("the search panel's tiles close and raise windows", async () => {
  const app = await startQuillet({ settings: { search: "off" } });
  const notes = await showWindow(app, "notes", "Shopping list");
  await showWindow(app, "editor", "main.js");
  await showWindow(app, "mail", "Inbox");
  await app.launchAgain("--shortcut", "search");
  const tile = (title: string) => app.page.getByRole("listitem").filter({ hasText: title });

  await tile("Shopping list").hover();
  await app.screenshot("open-windows");
  await tile("Shopping list").getByRole("button", { name: "Close window" }).press("Enter");
  await notes.waitFor("close");
  await tile("Shopping list").waitFor({ state: "detached" });
  await tile("main.js").getByTitle("main.js").press("Enter");

  await app.page.locator(".panel").waitFor({ state: "detached" });
  const desk = new Desk(app.home);
  await expect.poll(async () => (await desk.look()).front).toBe("editor");
});
