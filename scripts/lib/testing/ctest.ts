import { spawnSync } from "node:child_process";
import { existsSync, readFileSync, rmSync } from "node:fs";
import { availableParallelism } from "node:os";
import { resolve } from "node:path";
import { build, isTestProgram, listPrograms, type Preset } from "../tools.ts";
import type { Tally } from "./tally.ts";

const KEPT_OUTPUT_BYTES = "10000000";

/** Builds and runs the C++ test programs of a preset: those that match, or with null everything. */
export function runCppTests(preset: Preset, matches: ((name: string) => boolean) | null, tally: Tally): void {
  const programs = listPrograms(preset);
  const targets = (programs ?? [])
    .filter((program) => matches && isTestProgram(program) && [program.target, ...program.sources].some(matches))
    .map(({ target }) => target);
  if (programs && matches && targets.length === 0) return;

  console.log(`== C++, ${preset} ${targets.join(" ")}`);
  // After a failed build the programs on disk are older than the sources, so their results would mislead.
  if (!programs || !build(preset, targets)) tally.failures.push(`${preset}: the build`);
  else runCTest(preset, targets, tally);
}

function runCTest(preset: Preset, targets: string[], tally: Tally): void {
  const reportPath = resolve(`build/${preset}/ctest-${process.pid}.xml`);
  const options = [
    ["--test-dir", `build/${preset}`],
    ["--parallel", String(availableParallelism())],
    ["--output-junit", reportPath],
    ["--test-output-size-passed", KEPT_OUTPUT_BYTES],
    ["--test-output-size-failed", KEPT_OUTPUT_BYTES],
    ["--output-on-failure", "--no-tests=error"],
    targets.length > 0 ? ["-R", `^(${targets.join("|")})($|[^_a-z])`] : [],
  ];
  const env = { GTEST_BRIEF: "1", ...process.env };
  const { status } = spawnSync("ctest", options.flat(), { stdio: "inherit", env });

  const failuresBefore = tally.failures.length;
  if (existsSync(reportPath)) countCases(readFileSync(reportPath, "utf8"), preset, tally);
  rmSync(reportPath, { force: true });
  if (status !== 0 && tally.failures.length === failuresBefore) tally.failures.push(`${preset}: ctest`);
}

/** CTest knows whole programs only; their single cases are read from what GoogleTest printed. */
function countCases(report: string, preset: Preset, tally: Tally): void {
  for (const entry of report.split("<testcase ").slice(1)) {
    const program = `${preset}: ${/^name="([^"]*)"/.exec(entry)?.[1]}`;
    const succeeded = /^[^>]*status="run"/.test(entry);
    tally.passed += Number(/^\[ {2}PASSED {2}\] (\d+)/m.exec(entry)?.[1] ?? (succeeded ? 1 : 0));
    if (succeeded) continue;
    const cases = new Set(Array.from(entry.matchAll(/^\[ {2}FAILED {2}\] ([\w/]+\.[\w/]+)/gm), (match) => match[1]));
    tally.failures.push(...(cases.size > 0 ? Array.from(cases, (name) => `${program} ${name}`) : [program]));
  }
}
