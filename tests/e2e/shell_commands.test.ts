import { expect, test } from "vitest";
import { Desk, key, type Step, startQuillet, withoutViews } from "./harness/index.ts";

test("the small commands open only what they may", async () => {
  const app = await startQuillet({ settings: { language: "tr" }, beforeLoad: withoutViews });
  const opener = app.home.recorder("C:/Windows/System32/rundll32.exe");
  const opened = async (index: number) => (await opener.waitFor("start", index)).arguments[1];

  for (const url of ["file:///C:/evil.exe", "HTTP://localhost", "http://localhost:5173/"]) {
    await app.call("open_url", { url });
  }
  expect(await opened(0)).toBe("http://localhost:5173/");
  for (const page of ["ms-settings:display", "https://localhost", "ms-settings:bluetooth"]) {
    await app.call("open_settings_page", { page });
  }
  expect(await opened(1)).toBe("ms-settings:bluetooth");
  await app.call("report_problem");
  expect(await opened(2)).toMatch(/^https:\/\/[^/]+\/tr\/bildir\/\?v=1\.3\.4&w=\d+$/);

  expect(await app.call("chime")).toBeNull();
  await app.call("log_line", { message: "from the page" });
  await app.waitForLog("ui  from the page");
  expect(opener.records("start")).toHaveLength(3);
});

test("the tray's click opens the panel, and its menu connects, pauses and quits", async () => {
  const app = await startQuillet({ beforeLoad: withoutViews });
  const desk = new Desk(app.home);
  // What the taskbar and the keyboard would send.
  const [iconMessage, keyDown, contextMenu, leftDown, leftUp] = [0x8001, 0x100, 0x7b, 0x201, 0x202];
  const icon = (lparam: number): Step => ({ do: "post", class: "QuilletTray", message: iconMessage, lparam });
  const press = (wparam: number): Step => ({ do: "post", class: "QuilletTray", message: keyDown, wparam });
  const choose = (row: number) =>
    desk.play(icon(contextMenu), ...Array<Step>(row).fill(press(key.down)), press(key.enter));

  await desk.play(icon(leftDown), icon(leftUp));
  expect(await app.events.next("tray")).toBe("open");
  await choose(2);
  expect(await app.events.next("tray")).toBe("connect");
  await choose(3);
  expect(await app.events.next("tray")).toBe("pause");
  await choose(4);
  expect(await app.exited()).toBe(0);
});

test("the program ends with the session, but not when that is called off", async () => {
  const app = await startQuillet({ beforeLoad: withoutViews });
  const desk = new Desk(app.home);
  const endSession = (wparam: number): Step => ({ do: "post", class: "QuilletTray", message: 0x16, wparam });

  await desk.play(endSession(0));
  expect(await app.call("boot")).toHaveProperty("settings");
  await desk.play(endSession(1));
  expect(await app.exited()).toBe(0);
});

test("a page that keeps crashing ends the program at once, with no dialog to wait for", async () => {
  const app = await startQuillet({ beforeLoad: withoutViews });

  for (let crash = 0; crash < 5; crash++) await app.relay.failProcess();
  // The program may be gone before it has answered.
  app.relay.failProcess().catch(() => {});

  expect(await app.exited()).toBe(3);
  expect(app.log()).toContain("web view: the browser keeps crashing");
});
