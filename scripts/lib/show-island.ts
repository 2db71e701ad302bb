// show-island.ts EXE DISPLAY: starts the program in this environment's prefix and serves its page, in an app window
// too unless DISPLAY is empty. Ends with the program.

import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import { startRelay } from "../../tests/standins/webview/relay/relay.ts";

const [exe = "", display = ""] = process.argv.slice(2);

function openWindow(url: string): ChildProcess {
  const profile = join(process.env.WINEPREFIX ?? "", "chromium");
  const args = [`--app=${url}`, `--user-data-dir=${profile}`, "--no-first-run", "--no-default-browser-check"];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return spawn("chromium", args, { env: { ...process.env, DISPLAY: display }, stdio: "ignore" });
}

const relay = await startRelay({ onFault: (fault) => console.error(`Web view: ${fault}`) });
const program = spawn("wine", [exe], { env: { ...process.env, ...relay.env }, stdio: ["ignore", 2, 2] });
let browser: ChildProcess | undefined;
for (const signal of ["SIGHUP", "SIGINT", "SIGTERM"]) process.on(signal, () => program.kill("SIGKILL"));

void relay.ready().then(() => {
  console.log(`Island: ${relay.url}`);
  if (display) browser = openWindow(relay.url);
});

const [status] = await once(program, "exit");
browser?.kill();
await relay.close();
process.exitCode = status ?? 1;
