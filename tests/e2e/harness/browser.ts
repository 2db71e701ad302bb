import { existsSync } from "node:fs";
import { delimiter, join } from "node:path";
import { type Browser, type BrowserContextOptions, chromium, type Page } from "playwright-core";
import { patienceMs } from "./wait.ts";

/** Shows through the page's transparent parts, so that both themes have visible edges in a screenshot. */
const desktopColour = { r: 112, g: 128, b: 148, a: 1 };

let browser: Promise<Browser> | undefined;

/**
 * How many times slower than the machine the program's page runs: `QUILLET_TEST_SLOW_PAGE=N`, to bring out what races
 * the page. A scenario that holds the page to one of the program's own deadlines cannot pass slowed, and is skipped.
 */
export const pageSlowdown = readSlowdown(process.env.QUILLET_TEST_SLOW_PAGE);

function readSlowdown(text = "1"): number {
  const times = Number(text);
  if (!Number.isInteger(times) || times < 1)
    throw new Error(`QUILLET_TEST_SLOW_PAGE is not a whole number from 1: ${text}`);
  return times;
}

function findChromium(): string {
  const candidates = (process.env.PATH ?? "").split(delimiter).map((folder) => join(folder, "chromium"));
  const found = process.env.CHROMIUM ?? candidates.find(existsSync);
  if (!found) throw new Error("No chromium on PATH; install it, or set CHROMIUM");
  return found;
}

/**
 * A blank page with storage of its own, in the one browser of this process. Close it through its context. Its CPU is
 * `slowdown` times slower, from before anything loads.
 */
export async function newPage(options: BrowserContextOptions = {}, slowdown = 1): Promise<Page> {
  browser ??= chromium.launch({
    executablePath: findChromium(),
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--allow-loopback-in-peer-connection",
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.*, EXCLUDE *localhost",
    ],
  });
  const context = await (await browser).newContext(options);
  context.setDefaultTimeout(patienceMs);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send("Emulation.setDefaultBackgroundColorOverride", { color: desktopColour });
  if (slowdown > 1) await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  return page;
}

export async function closeBrowser(): Promise<void> {
  const open = browser;
  browser = undefined;
  await (await open)?.close();
}
