// The body of scripts/test. Every stage runs whatever became of those before it, so one run shows every failure.

import { run } from "../tools.ts";
import { runCppTests } from "./ctest.ts";
import { wrongIncludes } from "./layers.ts";
import { Tally } from "./tally.ts";
import { runVitestFiles } from "./vitest.ts";

const filters = process.argv.slice(2).map((filter) => filter.toLowerCase());
const everything = filters.length === 0;
const matches = (name: string) => everything || filters.some((filter) => name.toLowerCase().includes(filter));
const tally = new Tally();

if (everything || filters.includes("lint")) {
  console.log("== Format, lint and types");
  tally.check("format and lint (scripts/format mends most)", run("scripts/format", "--check"));
  tally.check("types of the page", run("tsc", "-p", "ui"));
  tally.check("types of the tests and tools", run("tsc", "-p", "."));
  const wrong = wrongIncludes(".");
  for (const line of wrong) console.error(`points the wrong way: ${line}`);
  tally.check("includes point down the layers", wrong.length === 0);
}
if (everything || filters.some((filter) => filter !== "lint" && !/^ui\/|e2e|\.tsx?$/.test(filter))) {
  runCppTests("native", everything ? null : matches, tally);
  runCppTests("windows", everything ? null : matches, tally);
}
runVitestFiles(matches, tally);

if (tally.passed + tally.failures.length === 0) tally.failures.push(`no test matches: ${filters.join(" ")}`);
console.log(`\n${tally.summary()}`);
process.exitCode = tally.failures.length === 0 ? 0 : 1;
