// The body of scripts/bench: runs benchmarks one after another and gathers the rows that they print.

import { spawn } from "node:child_process";
import { once } from "node:events";
import { existsSync, readdirSync } from "node:fs";
import { join, parse } from "node:path";
import { createInterface } from "node:readline";
import { ROW_MARK } from "../../bench/lib/report.ts";
import { build, buildEndToEndPrograms } from "./tools.ts";

interface Benchmark {
  name: string;
  path: string;
  language: Language;
}

interface Language {
  prepare(name: string): boolean;
  command(benchmark: Benchmark): [string, ...string[]];
}

const LANGUAGES: Record<string, Language> = {
  ".ts": { prepare: buildEndToEndPrograms, command: ({ path }) => ["node", "--import", "tsx", path] },
  ".cpp": {
    prepare: (name) => build("windows", [`bench_${name}`]),
    command: ({ name }) => ["scripts/lib/in-wine", `build/windows/bin/bench_${name}.exe`],
  },
  ".sh": { prepare: () => true, command: ({ path }) => ["bash", path] },
};

const HEADINGS = ["Benchmark", "What", "Figure", "Baseline", "Goal", "Met"];

function benchmarksIn(folder: string): Benchmark[] {
  return (existsSync(folder) ? readdirSync(folder) : []).flatMap((file) => {
    const { name, ext } = parse(file);
    const language = LANGUAGES[ext];
    return language ? [{ name, path: join(folder, file), language }] : [];
  });
}

function chooseBenchmarks(names: string[]): Benchmark[] {
  const usual = benchmarksIn("bench");
  if (names.length === 0) return usual;
  const all = [...usual, ...benchmarksIn("bench/long")];
  const unknown = names.filter((name) => !all.some((benchmark) => benchmark.name === name));
  if (unknown.length > 0) {
    console.error(
      `No benchmark is called ${unknown.join(" or ")}. There are: ${all.map(({ name }) => name).join(" ")}`,
    );
    process.exit(2);
  }
  return all.filter(({ name }) => names.includes(name));
}

/** Adds the benchmark's rows to the table and passes its other output on. True when it ran to its end. */
async function measure(benchmark: Benchmark, table: string[][]): Promise<boolean> {
  if (!benchmark.language.prepare(benchmark.name)) return false;
  const [command, ...args] = benchmark.language.command(benchmark);
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "inherit"] });
  createInterface({ input: child.stdout }).on("line", (line) => {
    const [mark, ...cells] = line.split("\t");
    if (mark === ROW_MARK) table.push([benchmark.name, ...cells]);
    else console.error(line);
  });
  const [status] = await once(child, "close");
  return status === 0;
}

function formatTable(rows: string[][]): string {
  const widths = HEADINGS.map((heading, column) =>
    Math.max(heading.length, ...rows.map((row) => row[column]?.length ?? 0)),
  );
  const formatRow = (row: string[]) => `| ${widths.map((width, i) => (row[i] ?? "").padEnd(width)).join(" | ")} |`;
  return [HEADINGS, widths.map((width) => "-".repeat(width)), ...rows].map(formatRow).join("\n");
}

const table: string[][] = [];
for (const benchmark of chooseBenchmarks(process.argv.slice(2))) {
  console.error(`== ${benchmark.name}`);
  if (await measure(benchmark, table)) continue;
  table.push([benchmark.name, "did not run to its end", "", "", "", "NO"]);
  process.exitCode = 1;
}
console.log(`\n${formatTable(table)}`);
