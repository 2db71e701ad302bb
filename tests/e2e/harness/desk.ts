import type { Page } from "playwright-core";
import type { Home } from "./home.ts";
import type { Recorder, Records, Step } from "./recorder.ts";

/** Virtual-key codes, for the `keys` and `hotkey` steps. */
export const key = { backspace: 0x08, enter: 0x0d, shift: 0x10, ctrl: 0x11, alt: 0x12, space: 0x20, down: 0x28 };

const pagesWithoutViews = new WeakSet<Page>();

/** For `beforeLoad`: leaves the page without its own script, so that the test alone calls commands. */
export async function withoutViews(page: Page): Promise<void> {
  pagesWithoutViews.add(page);
  await page.route(
    ({ pathname }) => pathname.endsWith(".js") && !pathname.startsWith("/.standin/"),
    (route) => route.fulfill({ contentType: "text/javascript", body: "" }),
  );
}

/** False for a page that `withoutViews` left without its own script. */
export function hasOwnViews(page: Page): boolean {
  return !pagesWithoutViews.has(page);
}

/** The screen, mouse and keyboard of a home, as another Windows program finds them. Points are screen pixels. */
export class Desk {
  readonly #home: Home;
  readonly #recorder: Recorder;

  constructor(home: Home) {
    this.#home = home;
    this.#recorder = home.recorder("C:/desk.exe");
  }

  /** Plays the steps to their end. Each move of the pointer is on the screen before the next step. */
  async play(...steps: Step[]): Promise<void> {
    for (let first = 0; first < steps.length; ) {
      const end = steps.findIndex((step, index) => index >= first && step.do === "pointer");
      const part = steps.slice(first, end < 0 ? steps.length : end + 1);
      first += part.length;
      const { status, stderr } = await this.#recorder.start(part).finished();
      if (status !== 0) throw new Error(`Cannot play ${JSON.stringify(part)}: ${stderr}`);
      const moved = part.at(-1);
      if (moved?.do === "pointer") await this.#showPointer(moved.x, moved.y);
    }
  }

  /**
   * Windows takes the pointer where it is put at once, and passes the move on to the screen, which is where others
   * read it from a moment later. A program that exits at once, as this one does, may go before the screen has read
   * that: the pointer then stays where it was, for good. So the screen's pointer is put there too, and waited for.
   */
  async #showPointer(x: number, y: number): Promise<void> {
    const { status, stderr } = await this.#home
      .startOnHost("xdotool", ["mousemove", "--sync", `${x}`, `${y}`])
      .finished();
    if (status !== 0) throw new Error(`Cannot move the screen's pointer to (${x}, ${y}): ${stderr}`);
  }

  /** Where the island's window is, and the class of the window that a click at the point would hit. */
  async look(x = 0, y = 0): Promise<Records["look"]> {
    const index = this.#recorder.records("look").length;
    await this.play({ do: "look", class: "QuilletIsland", x, y });
    return this.#recorder.waitFor("look", index);
  }
}
