// What a user's first opening of the limits panel costs the running program: its first scan of the agents' transcripts
// beside a plain read of the same files by a Windows program, and how far its memory rises above its size at rest.
// Then, for many small files, a scan with nothing changed beside a walk that asks each file's size and time.
//
// The trees of transcripts are written once a day into build/spend-trees and linked into each prefix. Both sides are
// measured with the files in the system's cache, in turns, and each figure is the median of the turns. Each first scan
// is the first of a freshly started program that has come to rest, as the user's is.

import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { closeBrowser } from "../tests/e2e/harness/browser.ts";
import { buildFolder, built } from "../tests/e2e/harness/project.ts";
import { Quillet } from "../tests/e2e/harness/quillet.ts";
import type { SpendReport } from "../ui/src/bridge/spend.ts";
import { formatMs, median, report } from "./lib/report.ts";
import { TRANSCRIPTS_VERSION, TREES, type Tree, Writer, type Written } from "./lib/transcripts.ts";
import { resetPeak, residentMb, settled, threadTimes } from "./lib/usage.ts";

const TURNS = Number(process.env.SPEND_TURNS ?? 5);
const GOAL_TIMES = 1.5;
const GOAL_AGAIN_TIMES = 1.2;
const GOAL_RISE_MB = 48;
/** The trees whose first scan is held to the goal; the others are there for the memory. */
const TIMED = new Set([
  "many_files",
  "large_files",
  "subagents",
  "changing_models",
  "even_replies",
  "streamed_replies",
]);
const AGAIN = new Set(["subagents"]);
const MB = 1_000_000;

const keptFolder = join(buildFolder, "..", "spend-trees");
const cacheFile = "%LOCALAPPDATA%\\Quillet\\spend.json";
/** Where the agents keep them, and where the tree keeps them. */
const ROOTS = [
  { home: ".claude\\projects", tree: "claude" },
  { home: ".codex\\sessions", tree: "codex" },
];

/** The tree as written today by this version, written now when it is not there yet. */
function treeFolder(tree: Tree): { folder: string; written: Written } {
  const today = `v${TRANSCRIPTS_VERSION}-${new Date().toISOString().slice(0, 10)}`;
  mkdirSync(keptFolder, { recursive: true });
  for (const old of readdirSync(keptFolder).filter((name) => name !== today)) {
    rmSync(join(keptFolder, old), { recursive: true, force: true });
  }
  const folder = join(keptFolder, today, tree.name);
  const summary = join(folder, "written.json");
  if (existsSync(summary)) return { folder, written: JSON.parse(readFileSync(summary, "utf8")) };

  const unfinished = `${folder}.part`;
  rmSync(unfinished, { recursive: true, force: true });
  console.error(`Writing the transcripts of ${tree.name}`);
  const writer = new Writer(unfinished);
  tree.write(writer, Date.now());
  writeFileSync(join(unfinished, "written.json"), JSON.stringify(writer.written));
  rmSync(folder, { recursive: true, force: true });
  renameSync(unfinished, folder);
  return { folder, written: writer.written };
}

/** Puts the tree where the agents keep their files, as hard links, which cost neither time nor room. */
function furnish(app: Quillet, folder: string): string[] {
  return ROOTS.filter(({ tree }) => existsSync(join(folder, tree))).map(({ home, tree }) => {
    const target = app.home.hostPath(home);
    mkdirSync(join(target, ".."), { recursive: true });
    execFileSync("cp", ["-al", join(folder, tree), target]);
    return app.home.windowsPath(home);
  });
}

interface Plainly {
  ms: number;
  files: number;
  bytes: number;
}

async function plainly(app: Quillet, how: "read" | "walk", roots: string[]): Promise<Plainly> {
  const { status, stdout, stderr } = await app.home.run(built("spend_files.exe"), [how, ...roots]);
  if (status !== 0) throw new Error(`spend_files ${how} failed: ${stderr}`);
  const [ms = Number.NaN, files = 0, bytes = 0] = stdout.trim().split(" ").map(Number);
  return { ms, files, bytes };
}

interface Scanned {
  ms: number;
  tokens: number;
}

async function scan(app: Quillet): Promise<Scanned> {
  const start = performance.now();
  const { days } = await app.call<SpendReport>("spend");
  const ms = performance.now() - start;
  return { ms, tokens: days.reduce((sum, { tokens }) => sum + tokens, 0) };
}

/** For whoever looks for the cause: the processor time of the threads that the scan kept busy. */
function describeThreads(before: ReturnType<typeof threadTimes>, after: ReturnType<typeof threadTimes>): string {
  const spent = [...after]
    .map(([thread, { user, kernel }]) => {
      const old = before.get(thread) ?? { user: 0, kernel: 0 };
      return { user: user - old.user, kernel: kernel - old.kernel };
    })
    .filter(({ user, kernel }) => user + kernel >= 20)
    .sort((a, b) => b.user + b.kernel - (a.user + a.kernel));
  const each = spent.map(({ user, kernel }) => user + kernel);
  const total = each.reduce((sum, ms) => sum + ms, 0);
  const kernel = spent.reduce((sum, time) => sum + time.kernel, 0);
  return `${spent.length} threads busy, ${total} ms of processor (${kernel} ms in the kernel): ${each.join(", ")}`;
}

const lastScanLog = (app: Quillet) =>
  app
    .log()
    .split(/\r?\n/)
    .filter((line) => line.includes("spend: "))
    .at(-1) ?? "no line of the scan in the log";

async function measure(tree: Tree): Promise<void> {
  const { folder, written } = treeFolder(tree);
  // The goals hold on a quiet machine; this tells whether it was one.
  console.error(`${tree.name}: load ${readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")}`);
  const app = await Quillet.prepare();
  try {
    const roots = furnish(app, folder);
    const warm = await plainly(app, "read", roots);
    if (warm.files !== written.files || warm.bytes !== written.bytes) {
      throw new Error(
        `The plain read found ${warm.files} files of ${warm.bytes} bytes, not ${JSON.stringify(written)}`,
      );
    }

    const reads: number[] = [];
    const scans: number[] = [];
    const rises: number[] = [];
    const rests: number[] = [];
    let counted = written.tokens;
    for (let turn = 0; turn < TURNS; turn++) {
      reads.push((await plainly(app, "read", roots)).ms);
      if (turn > 0) {
        await app.stop();
        app.home.remove(cacheFile);
      }
      await app.start();
      if (!readFileSync(`/proc/${app.program.hostPid}/cmdline`, "utf8").includes("quillet.exe")) {
        throw new Error("The process that was started is not the one that runs quillet.exe");
      }
      await settled(app.program);
      const rest = residentMb(app.program).now;
      resetPeak(app.program);
      const threadsBefore = threadTimes(app.program);
      const { ms, tokens } = await scan(app);
      const threads = describeThreads(threadsBefore, threadTimes(app.program));
      scans.push(ms);
      rests.push(rest);
      rises.push(residentMb(app.program).peak - rest);
      if (tokens !== written.tokens) counted = tokens;
      console.error(`${tree.name}: ${formatMs(ms)} beside ${formatMs(reads.at(-1) ?? 0)}; ${lastScanLog(app)}`);
      console.error(`  ${threads}`);
    }

    const [scanMs, readMs] = [median(scans), median(reads)];
    const miscounted = counted === written.tokens ? "" : `, counted ${counted} tokens of ${written.tokens}`;
    report({
      what: `first scan, ${tree.what}`,
      figure: `${formatMs(scanMs)}, ${(scanMs / readMs).toFixed(2)} times${miscounted}`,
      baseline: `${formatMs(readMs)} to read ${Math.round(written.bytes / MB)} MB`,
      ...(TIMED.has(tree.name)
        ? { goal: `at most ${GOAL_TIMES} times`, met: scanMs <= GOAL_TIMES * readMs && !miscounted }
        : {}),
    });
    // It must stay within the bound every time, and how threads meet the files may differ from turn to turn.
    const highest = Math.max(...rises);
    report({
      what: `memory while it scans, ${tree.what}`,
      figure: `+${highest.toFixed(0)} MB (median +${median(rises).toFixed(0)} MB)`,
      baseline: `${median(rests).toFixed(0)} MB at rest`,
      goal: `at most +${GOAL_RISE_MB} MB`,
      met: highest <= GOAL_RISE_MB,
    });

    if (!AGAIN.has(tree.name)) return;
    const walks: number[] = [];
    const agains: number[] = [];
    for (let turn = 0; turn < TURNS; turn++) {
      walks.push((await plainly(app, "walk", roots)).ms);
      agains.push((await scan(app)).ms);
    }
    const [againMs, walkMs] = [median(agains), median(walks)];
    report({
      what: `scan with nothing changed, ${tree.what}`,
      figure: `${formatMs(againMs)}, ${(againMs / walkMs).toFixed(2)} times`,
      baseline: `${formatMs(walkMs)} to walk them`,
      goal: `at most ${GOAL_AGAIN_TIMES} times`,
      met: againMs <= GOAL_AGAIN_TIMES * walkMs,
    });
  } finally {
    await app.close();
  }
}

const only = process.env.SPEND_TREES?.split(",");
try {
  for (const tree of TREES.filter(({ name }) => !only || only.includes(name))) await measure(tree);
} finally {
  await closeBrowser();
}
