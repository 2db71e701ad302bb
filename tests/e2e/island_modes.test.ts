// Every mode of the island on every edge, in both palettes and both languages, as the program shows it.

import { expect, test } from "vitest";
import { namelessControls } from "./accessibility.ts";
import { ask, prepareQuillet, type Quillet, Stage } from "./harness/index.ts";
import { LISTENER, noticeScene } from "./notice_scene.ts";

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** Where the page says the island lies, once the island has come to lie there. */
async function settled(app: Quillet): Promise<Box> {
  const told = () => app.calls.all<Box>("set_island_rect").at(-1);
  await expect.poll(() => app.page.locator(".brell").boundingBox()).toEqual(told());
  return told() as Box;
}

/** The island touches its edge of the window and keeps 22 pixels from both ends of it. */
function expectOnEdge(edge: string, { x, y, width, height }: Box): void {
  if (edge === "top") expect([y, Math.min(x, 760 - x - width) >= 22]).toEqual([0, true]);
  if (edge === "left") expect([x, Math.min(y, 500 - y - height) >= 22]).toEqual([0, true]);
  if (edge === "right") expect([x + width, Math.min(y, 500 - y - height) >= 22]).toEqual([760, true]);
}

const looks = [
  { edge: "top", theme: "light", language: "en" },
  { edge: "top", theme: "dark", language: "tr" },
  { edge: "left", theme: "light", language: "tr" },
  { edge: "left", theme: "dark", language: "en" },
  { edge: "right", theme: "light", language: "en" },
  { edge: "right", theme: "dark", language: "tr" },
];

test.for(looks)(
  "every mode at the $edge, $theme, in $language, has its width, stays on its edge and names its controls",
  async (look) => {
    const { edge, theme, language } = look;
    const app = await prepareQuillet({
      settings: { edge, theme, language, notices: true },
      beforeLoad: (page) => page.clock.install(),
    });
    const stage = new Stage(app.home);
    await stage.open(noticeScene([{ title: "Old" }]));
    await app.start();
    const { page } = app;
    const english = language === "en";
    const picture = async (mode: string, width?: number) => {
      await app.inMode(mode);
      const box = await settled(app);
      if (width) expect(box.width).toBe(width);
      expectOnEdge(edge, box);
      expect(await namelessControls(app)).toEqual([]);
      await app.screenshot(`modes/${edge}-${theme}-${language}-${mode}`);
    };

    // No agent is connected in a fresh home, so the island begins with the panel open.
    await app.inMode("panel");
    await app.launchAgain("--shortcut", "togglePanel");
    await app.calls.next<{ collapsed: boolean }>("set_collapsed", ({ collapsed }) => collapsed);
    await picture("rest");
    const resting = await settled(app);
    await page.mouse.move(resting.x + resting.width / 2, resting.y + resting.height / 2);
    await picture("glance", 320);

    const agent = await ask(app, () =>
      app.hook([], {
        hook_event_name: "PermissionRequest",
        session_id: "session",
        cwd: "C:\\code\\shop",
        tool_name: "Bash",
        tool_input: { command: "npm test" },
      }),
    );
    // Pictured once its buttons have armed, as the user sees it for most of its time.
    const approve = page.locator(".card button:not([disabled])", { hasText: english ? "Approve" : "Onayla" });
    await approve.waitFor();
    await picture("card", 452);
    // The answered card lasts 1.1 s, so the page's clock stands still, a second on, while it is pictured.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    await approve.click();
    await picture("ok", 260);
    await page.clock.resume();
    expect((await agent.finished()).stdout).toContain('"allow"');

    await page.mouse.move(380, 495);
    await app.inMode("rest");
    await stage.waitForCall(`${LISTENER}/GetNotifications`);
    stage.play(noticeScene([{ title: "Old" }, { title: "Ada" }]), `${LISTENER}/NotificationChanged`);
    await page.getByRole("status").getByText("Ada").waitFor();
    await picture("news", 400);
    await app.button(english ? "Dismiss" : "Kapat").click();
    // Else the pointer may be left on the island that rests beneath it, and it glances.
    await page.mouse.move(380, 495);
    await app.inMode("rest");
    await app.launchAgain("--shortcut", "togglePanel");
    await picture("panel", 628);
    await app.button(english ? "Timer" : "Zamanlayıcı").click();
    // The shortest countdown there is, so that its bell comes soon.
    await page.getByRole("textbox").first().fill("0:05");
    await page.keyboard.press("Enter");
    // Once the panel is gone, the bell rings whenever it is due.
    await app.launchAgain("--shortcut", "togglePanel");
    await picture("bell", 400);
  },
);
