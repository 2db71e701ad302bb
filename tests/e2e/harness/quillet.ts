import { existsSync } from "node:fs";
import { join } from "node:path";
import type { Locator, Page } from "playwright-core";
import { type Relay, startRelay } from "../../standins/webview/relay/relay.ts";
import { newPage, pageSlowdown } from "./browser.ts";
import { hasOwnViews } from "./desk.ts";
import { type Content, Home, type HomeOptions, type StartOptions } from "./home.ts";
import type { Journal } from "./journal.ts";
import type { Outcome, Program } from "./program.ts";
import { buildFolder, built, projectFolder, screenshotFolder } from "./project.ts";
import { postCall, Traffic } from "./traffic.ts";
import { contains, until, within } from "./wait.ts";

export const settingsFile = "%APPDATA%\\Quillet\\settings.json";
export const logFile = "%LOCALAPPDATA%\\Quillet\\quillet.log";
const islandSize = { width: 760, height: 500 };

export interface QuilletOptions extends HomeOptions {
  /** The content of settings.json; by default there is no such file. */
  settings?: Content;
  args?: string[];
  /** Another executable of the build to run as quillet.exe. */
  exe?: string;
  /** A folder to copy both executables to and run them from; by default they run from the build folder. */
  installFolder?: string;
  colorScheme?: "light" | "dark";
  /** The browser's language, such as "tr-TR"; by default "en-US". */
  locale?: string;
  /** Runs once the home is furnished, before the program first starts. */
  beforeStart?(home: Home): unknown;
  /** Runs before the page first loads: the place for `page.clock` and `page.addInitScript`. */
  beforeLoad?(page: Page): unknown;
}

/** The real quillet.exe in a home of its own, with its page open in Chromium. */
export class Quillet {
  readonly home: Home;
  readonly page: Page;
  readonly relay: Relay;
  /** The events that reached the page. */
  readonly events: Journal;
  /** The calls that the page made itself. */
  readonly calls: Journal;
  /** The Windows paths of the two executables. */
  readonly exe: string;
  readonly hookExe: string;
  readonly #traffic: Traffic;
  readonly #faults: string[] = [];
  #program: Program | undefined;
  #endIsExpected = false;

  /** Everything is in place, but the program is not started yet. The caller must `close` it. */
  static async prepare(options: QuilletOptions = {}): Promise<Quillet> {
    const { colorScheme = "light", locale = "en-US", timeZone = "UTC" } = options;
    const [home, page, relay] = await Promise.all([
      Home.create(options),
      newPage({ viewport: islandSize, colorScheme, locale, timezoneId: timeZone }, pageSlowdown),
      startRelay(),
    ]);
    const quillet = new Quillet(home, page, relay, await Traffic.tap(page), options);
    try {
      await quillet.#furnish(options);
      return quillet;
    } catch (error) {
      await quillet.close();
      throw error;
    }
  }

  private constructor(home: Home, page: Page, relay: Relay, traffic: Traffic, options: QuilletOptions) {
    this.home = home;
    this.page = page;
    this.relay = relay;
    this.#traffic = traffic;
    this.events = traffic.events;
    this.calls = traffic.calls;
    const { installFolder: folder, exe = "quillet.exe" } = options;
    this.exe = home.windowsPath(folder ? `${folder}\\quillet.exe` : built(exe));
    this.hookExe = home.windowsPath(folder ? `${folder}\\quillet-hook.exe` : built("quillet-hook.exe"));
    page.on("pageerror", (error) => this.#faults.push(error.stack ?? error.message));
    page.on("crash", () => this.#faults.push("the page crashed"));
    page.on("console", (message) => {
      if (message.text().includes("Content Security Policy")) this.#faults.push(message.text());
    });
  }

  async #furnish(options: QuilletOptions): Promise<void> {
    const register = join(projectFolder, "tests/standins/webview/register");
    const { status, stderr } = await this.home.startOnHost(register, [buildFolder]).finished();
    if (status !== 0) throw new Error(`Cannot register the web-view stand-in: ${stderr}`);
    if (options.installFolder) {
      this.home.copy(built(options.exe ?? "quillet.exe"), this.exe);
      if (existsSync(built("quillet-hook.exe"))) this.home.copy(built("quillet-hook.exe"), this.hookExe);
    }
    if (options.settings !== undefined) this.home.write(settingsFile, options.settings);
    await options.beforeStart?.(this.home);
    await options.beforeLoad?.(this.page);
  }

  get program(): Program {
    if (!this.#program) throw new Error("quillet.exe has not been started");
    return this.#program;
  }

  /**
   * Starts the program and loads its page. A page with its own script has begun to listen by then: an event that the
   * program emits earlier finds no listener and is lost.
   */
  async start(args: string[] = []): Promise<void> {
    this.#program = this.home.start(this.exe, args, { env: this.relay.env });
    this.#endIsExpected = false;
    const readyBefore = this.calls.all("remote_ready").length;
    await this.#whileRunning("the web view", this.relay.ready());
    await this.#whileRunning("the page", Promise.all([this.page.goto(this.relay.url), this.relay.attached()]));
    if (!hasOwnViews(this.page)) return;
    const listens = () => this.calls.all("remote_ready").length > readyBefore;
    await this.#whileRunning("the page to listen", until("the page's remote_ready", listens));
  }

  /** Ends the program without warning, as a power cut would. */
  async stop(): Promise<void> {
    await this.page.goto("about:blank");
    if (this.program.running) this.#endIsExpected = true;
    await this.program.kill();
    // Wine never closes the socket of a program that was killed just as it began to read.
    this.relay.hangUp();
    await within("the web view to go", this.relay.disconnected());
  }

  /** Stops and starts again in the same home. `page` stays the same object; the journals start afresh. */
  async restart(args: string[] = []): Promise<void> {
    await this.stop();
    this.#faults.push(...this.#crash());
    this.events.clear();
    this.calls.clear();
    await this.start(args);
  }

  /** Waits for the program to end by itself, which is then no fault, and gives its status. */
  async exited(): Promise<number> {
    this.#endIsExpected = true;
    const status = await within("quillet.exe to end", this.program.ended);
    await within("the web view to go", this.relay.disconnected());
    return status;
  }

  /** Runs quillet.exe once more, to its end. */
  launchAgain(...args: string[]): Promise<Outcome> {
    return this.home.run(this.exe, args);
  }

  /** Calls a command as the page would. Rejects with a `CommandError` that holds the error text. */
  call<T = unknown>(command: string, args: unknown = {}): Promise<T> {
    return this.#whileRunning(`the reply to ${command}`, this.#traffic.call<T>(command, args));
  }

  /** Calls a command that takes or gives bytes. `body` is the bytes, or the JSON arguments. */
  callWithBytes(command: string, body: Uint8Array | object, headers: Record<string, string> = {}): Promise<Buffer> {
    return this.#whileRunning(`the reply to ${command}`, postCall(this.relay.url, command, body, headers));
  }

  /**
   * Starts the hook helper as an agent would, with `input` on its standard input. Await `finished()` for its reply,
   * which fails unless the helper ends with status 0, as it does on every path of its own.
   */
  hook(args: string[], input: Content, options: StartOptions = {}): Program {
    return this.home.start(this.hookExe, args, { expectedStatus: 0, ...options, input });
  }

  log(): string {
    return this.home.exists(logFile) ? this.home.read(logFile) : "";
  }

  /** The first line of the log that holds the pattern. */
  waitForLog(pattern: string | RegExp): Promise<string> {
    const lines = () => this.log().split(/\r?\n/);
    return until(`${pattern} in the log`, () => lines().find((line) => contains(line, pattern)));
  }

  /** Drops files of the home on the page, at a point in CSS pixels or else at the top centre. */
  dropFiles(paths: string[], at?: { x: number; y: number }): Promise<void> {
    const files = paths.map((path) => this.home.windowsPath(path));
    return this.relay.dropFiles(files, at);
  }

  /** Waits until the island is in that mode: "rest", "glance", "panel" and so on. */
  async inMode(mode: string): Promise<void> {
    await this.page.locator(`.brell.is-${mode}`).waitFor();
  }

  /** The page's button whose name is exactly `name`. */
  button(name: string): Locator {
    return this.page.getByRole("button", { name, exact: true });
  }

  /** Saves build/screenshots/NAME.png, with every animation at its end. */
  screenshot(name: string): Promise<Buffer> {
    return this.page.screenshot({ path: join(screenshotFolder, `${name}.png`), animations: "disabled" });
  }

  /** The texts of the island that are cut short or run out of their box: none, where a view fits. */
  clippedTexts(): Promise<(string | null)[]> {
    return this.page
      .locator(".brell")
      .evaluate((island) =>
        [...island.querySelectorAll<HTMLElement>("*")]
          .filter((box) => box.childElementCount === 0 && box.textContent?.trim() && box.scrollWidth > box.clientWidth)
          .map((box) => box.textContent),
      );
  }

  /** What has gone wrong unasked since the last call: misuse of the web view, errors in the page, a crash. */
  takeFaults(): string[] {
    return [...this.relay.faults.splice(0), ...this.#faults.splice(0), ...this.#crash()];
  }

  /** For whoever has to find out why a test failed. */
  describe(): string {
    return [
      `--- quillet.log\n${this.log()}`,
      `--- standard output\n${this.#program?.stdout ?? ""}`,
      `--- standard error\n${this.#program?.stderr ?? ""}`,
      `--- last events: ${this.events.names().slice(-30).join(", ")}`,
      `--- last calls of the page: ${this.calls.names().slice(-30).join(", ")}`,
    ].join("\n");
  }

  async close(): Promise<void> {
    await this.page.context().close();
    await Promise.all([this.home.close(), this.relay.close()]);
  }

  #crash(): string[] {
    const status = this.#program?.status;
    return status === undefined || this.#endIsExpected ? [] : [`quillet.exe ended with status ${status}`];
  }

  #whileRunning<T>(what: string, promise: Promise<T>): Promise<T> {
    const ended = this.program.ended.then((status) => {
      throw new Error(`quillet.exe ended with status ${status} before ${what} came`);
    });
    return within(what, Promise.race([promise, ended]));
  }
}
