import { existsSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { join, relative } from "node:path";
import type { JsonTestResults } from "vitest/node";
import { buildEndToEndPrograms, run } from "../tools.ts";
import type { Tally } from "./tally.ts";

const PROJECTS = [
  { name: "ui", folder: "ui/src", prepare: () => true, skip: undefined },
  // The real agents are downloaded and run only by scripts/agents.
  { name: "e2e", folder: "tests", prepare: buildEndToEndPrograms, skip: "tests/agents/" },
];

/** Runs the Vitest files whose path matches, building the executables only when one of them needs them. */
export function runVitestFiles(matches: (path: string) => boolean, tally: Tally): void {
  for (const { name, folder, prepare, skip } of PROJECTS) {
    const files = testFiles(folder).filter((path) => matches(path) && !(skip && path.startsWith(skip)));
    if (files.length === 0) continue;
    console.log(`== Vitest, ${name}`);
    if (prepare()) runProject(name, files, tally);
    else tally.failures.push(`${name}: the build`);
  }
}

function testFiles(folder: string): string[] {
  if (!existsSync(folder)) return [];
  return readdirSync(folder, { recursive: true, encoding: "utf8" })
    .filter((path) => /\.test\.tsx?$/.test(path))
    .map((path) => join(folder, path));
}

function runProject(name: string, files: string[], tally: Tally): void {
  const reportPath = `build/vitest-${process.pid}.json`;
  const reporters = ["--reporter=default", "--reporter=json", `--outputFile.json=${reportPath}`];
  const succeeded = run("vitest", "run", `--project=${name}`, ...reporters, ...files);

  const failuresBefore = tally.failures.length;
  if (existsSync(reportPath)) countCases(JSON.parse(readFileSync(reportPath, "utf8")), tally);
  rmSync(reportPath, { force: true });
  if (!succeeded && tally.failures.length === failuresBefore)
    tally.failures.push(`${name}: an error outside the tests`);
}

function countCases(report: JsonTestResults, tally: Tally): void {
  tally.passed += report.numPassedTests;
  for (const file of report.testResults.filter(({ status }) => status === "failed")) {
    const path = relative(".", file.name);
    const cases = file.assertionResults.filter(({ status }) => status === "failed");
    tally.failures.push(...(cases.length > 0 ? cases.map(({ fullName }) => `${path}: ${fullName}`) : [path]));
  }
}
