// What the test and benchmark runners share. Both run in the project's root folder.

import { execFileSync, spawnSync } from "node:child_process";

export type Preset = "windows" | "native";

/** An executable or DLL that a preset can build. */
export interface Program {
  target: string;
  /** Its source files, from the project's root. */
  sources: string[];
}

/** Runs a command with its output shown. True when it succeeded. */
export function run(command: string, ...args: string[]): boolean {
  const { status, error } = spawnSync(command, args, { stdio: "inherit" });
  if (error) console.error(error.message);
  return status === 0;
}

/** Builds the targets, or everything when none is named. */
export function build(preset: Preset, targets: string[] = []): boolean {
  return run("bash", "-c", 'source scripts/lib/setup.sh && build "$@"', "build", preset, ...targets);
}

/** The programs of a preset, or null when it cannot be configured. Compiles nothing. */
export function listPrograms(preset: Preset): Program[] | null {
  if (!build(preset, ["build.ninja"])) return null;
  const listing = execFileSync("ninja", ["-C", `build/${preset}`, "-t", "targets", "all"], {
    encoding: "utf8",
    maxBuffer: Number.POSITIVE_INFINITY,
  });
  const programs = new Map<string, Program>();
  for (const [, target = ""] of listing.matchAll(
    /: \w+_(?:EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)_LINKER__(.+)_\w*$/gm,
  )) {
    programs.set(target, { target, sources: [] });
  }
  for (const [, folder, target = "", file] of listing.matchAll(
    /^(.*)CMakeFiles\/([^/]+)\.dir\/(.+\.cpp)\.o(?:bj)?:/gm,
  )) {
    programs.get(target)?.sources.push(`${folder}${file}`);
  }
  return [...programs.values()];
}

export const isTestProgram = ({ target }: Program) => /_(tests|fuzzer)$/.test(target);

/** Builds what the end-to-end harness starts: the shipped executables and the stand-ins. */
export function buildEndToEndPrograms(): boolean {
  const programs = listPrograms("windows");
  if (!programs) return false;
  const needed = programs.filter((program) => !isTestProgram(program) && !program.target.startsWith("bench_"));
  return build(
    "windows",
    needed.map(({ target }) => target),
  );
}
