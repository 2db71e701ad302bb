import { expect, test } from "vitest";
import { Desk, key, type QuilletOptions, type Step, startQuillet, until, withoutViews } from "./harness/index.ts";

const island = "QuilletIsland";
const beneath = "Beneath";
// In the window, whose corner is at (580, 0).
const bar = { x: 300, y: 0, width: 160, height: 30 };
const box = { x: 200, y: 0, width: 360, height: 200 };

async function start(options: QuilletOptions = {}) {
  const app = await startQuillet({ ...options, beforeLoad: withoutViews });
  const desk = new Desk(app.home);
  return {
    app,
    desk,
    collapse: () => app.call("set_collapsed", { collapsed: true, ...bar }),
    expand: () => app.call("set_collapsed", { collapsed: false, x: 0, y: 0, width: 0, height: 0 }),
    hits: (x: number, y: number, name: string) =>
      until(`(${x}, ${y}) to hit ${name}`, async () => (await desk.look(x, y)).hit === name),
    shown: (visible: boolean) => until(`visible to be ${visible}`, async () => (await desk.look()).visible === visible),
    async openWindow(step: Partial<Extract<Step, { do: "window" }>>) {
      const other = app.home.recorder("C:/other.exe", [{ do: "window", title: "Other", class: beneath, ...step }]);
      const program = other.start();
      await other.waitFor("window");
      return program;
    },
  };
}

test("the window hangs where the settings say, and the page is told", async () => {
  const { app, desk } = await start({ settings: { hooksInstalled: true } });
  expect(await desk.look()).toMatchObject({ bounds: [580, 0, 760, 500], visible: true });
  const boot = await app.call<object>("boot");
  expect(Object.keys(boot).join()).toBe("settings,screen,version,hookPath,cursorPoll,outdated,topPanel,updates,anchor");
  expect(boot).toMatchObject({
    settings: { hooksInstalled: false },
    screen: { x: 0, y: 0, width: 1920, height: 1080, scale: 1 },
    anchor: { at: 380 },
  });
  const [monitor] = await app.call<{ key: string }[]>("list_monitors");
  expect(monitor?.key).toBe("at:0,0|\\\\.\\DISPLAY1|1920x1080");

  await app.call("save_settings", { settings: { theme: "dark", size: "unheard of" } });
  await app.call("save_settings", { settings: { edge: "right", spot: 0, size: "larger", screen: monitor?.key } });
  expect(app.events.all("placed")).toEqual([{ at: 84 }]);
  expect((await desk.look()).bounds).toEqual([932, 0, 988, 650]);

  expect(await app.call("fit_zoom", { dpr: 1 })).toBe(true);
  await until("the page to be zoomed", async () => (await app.page.evaluate("devicePixelRatio")) === 1.3);
  expect(await app.call("fit_zoom", { dpr: 1.3 })).toBe(false);

  await app.restart();
  expect((await desk.look()).bounds).toEqual([932, 0, 988, 650]);
});

test("only the island takes the mouse, whether or not the pointer moves", async () => {
  const { app, desk, collapse, expand, hits, openWindow } = await start();
  await openWindow({ x: 500, y: 0, width: 1000, height: 600, frameless: true });
  await app.call("set_island_rect", box);

  await desk.play({ do: "pointer", x: 960, y: 100 });
  await app.events.next<{ x: number; y: number }>("cursor", ({ x, y }) => x === 380 && y === 100);
  await hits(960, 100, island);
  await desk.play({ do: "pointer", x: 960, y: 300 });
  await hits(960, 300, beneath);

  await collapse();
  await app.call("reposition");
  expect((await desk.look(960, 10)).hit).toBe(island);
  expect((await desk.look(960, 40)).hit).toBe(beneath);
  await expand();
  await hits(960, 300, beneath);
  await app.call("set_island_rect", { ...box, height: 400 });
  await hits(960, 300, island);

  expect(app.events.all("clicked-away")).toEqual([]);
  await desk.play({ do: "pointer", x: 1400, y: 550 }, { do: "button", down: true });
  await app.events.next("clicked-away");
  await desk.play({ do: "button", down: false });

  await collapse();
  expect(app.events.all("closed-hover")).toEqual([]);
  await desk.play({ do: "pointer", x: 960, y: 10 });
  await app.events.next("closed-hover");
});

test("the island borrows the keyboard and gives it back", async () => {
  const { app, desk, openWindow } = await start();
  await openWindow({});
  await app.call("focus_window", { focused: true });
  expect((await desk.look()).front).toBe(island);
  await app.call("focus_window", { focused: false });
  expect((await desk.look()).front).toBe(beneath);
});

test("the page after a crashed one finds the window whole and the answer keys free", async () => {
  const { app, desk, collapse, hits } = await start();
  await collapse();
  await app.call("hold_answer_keys", { on: true });
  await desk.play({ do: "pointer", x: 960, y: 100 });

  const reloaded = app.page.waitForEvent("load");
  await app.relay.failProcess();
  await reloaded;

  await app.call("set_island_rect", box);
  await hits(960, 100, island);
  await desk.play(
    { do: "keys", keys: [key.ctrl, key.shift, key.enter] },
    { do: "keys", keys: [key.ctrl, key.alt, key.space] },
  );
  expect(await app.events.next("shortcut")).toBe("togglePanel");
});

test("the resting island hides behind a full-screen window, unless it opens or is told not to", async () => {
  const { app, desk, collapse, expand, shown, openWindow } = await start();
  await collapse();
  // The bare desktop fills the screen too. Hovering is reported on every look, and only while the island shows.
  await desk.play({ do: "pointer", x: 100, y: 900 }, { do: "button", down: true }, { do: "button", down: false });
  await desk.play({ do: "pointer", x: 960, y: 10 });
  await until("two seconds of hovering", () => app.events.all("closed-hover").length >= 8);

  await openWindow({ x: 0, y: 0, width: 1920, height: 1080, frameless: true });
  await shown(false);
  await expand();
  await shown(true);
  await collapse();
  await shown(false);
  await app.call("save_settings", { settings: { hideFullscreen: false } });
  await shown(true);
});

test("search takes other keys when Alt+Space is held, and answer keys work only while asked for", async () => {
  const { app, desk } = await start({
    async beforeStart(home) {
      const launcher = home.recorder("C:/launcher.exe", [
        { do: "hotkey", modifiers: 1, key: key.space },
        { do: "stay" },
      ]);
      launcher.start();
      await launcher.waitFor("stay");
    },
  });
  expect(await app.call("shortcuts_status")).toEqual([
    { id: "togglePanel", status: "active" },
    { id: "search", status: "active", instead: "Ctrl+Shift+Space" },
    { id: "approve", status: "active" },
    { id: "deny", status: "active" },
  ]);
  const withCtrlShift = (last: number): Step => ({ do: "keys", keys: [key.ctrl, key.shift, last] });

  await desk.play(withCtrlShift(key.enter), withCtrlShift(key.space));
  expect(await app.events.next("shortcut")).toBe("search");
  await app.call("hold_answer_keys", { on: true });
  await desk.play(withCtrlShift(key.backspace));
  expect(await app.events.next("shortcut")).toBe("deny");
  await app.call("hold_answer_keys", { on: false });
  await desk.play(withCtrlShift(key.enter), { do: "keys", keys: [key.ctrl, key.alt, key.space] });
  expect(await app.events.next("shortcut")).toBe("togglePanel");
});
