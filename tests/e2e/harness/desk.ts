import type { Page } from "playwright-core";
import type { Home } from "./home.ts";
import type { Recorder, Records, Step } from "./recorder.ts";

/** Virtual-key codes, for the `keys` and `hotkey` steps. */
export const key = { backspace: 0x08, enter: 0x0d, shift: 0x10, ctrl: 0x11, alt: 0x12, space: 0x20, down: 0x28 };

/** For `beforeLoad`: leaves the page without its own script, so that the test alone calls commands. */
export async function withoutViews(page: Page): Promise<void> {
  await page.route(
    ({ pathname }) => pathname.endsWith(".js") && !pathname.startsWith("/.standin/"),
    (route) => route.fulfill({ contentType: "text/javascript", body: "" }),
  );
}

/** The screen, mouse and keyboard of a home, as another Windows program finds them. Points are screen pixels. */
export class Desk {
  readonly #recorder: Recorder;

  constructor(home: Home) {
    this.#recorder = home.recorder("C:/desk.exe");
  }

  /** Plays the steps to their end. */
  async play(...steps: Step[]): Promise<void> {
    const { status, stderr } = await this.#recorder.start(steps).finished();
    if (status !== 0) throw new Error(`Cannot play ${JSON.stringify(steps)}: ${stderr}`);
  }

  /** Where the island's window is, and the class of the window that a click at the point would hit. */
  async look(x = 0, y = 0): Promise<Records["look"]> {
    const index = this.#recorder.records("look").length;
    await this.play({ do: "look", class: "QuilletIsland", x, y });
    return this.#recorder.waitFor("look", index);
  }
}
