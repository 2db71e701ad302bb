import { renameSync } from "node:fs";
import { expect } from "vitest";
import type { Home } from "./home.ts";
import { built } from "./project.ts";
import { until } from "./wait.ts";

const sceneFile = "C:\\winrt\\scene.json";
const callsFile = "C:\\winrt\\calls.jsonl";

interface Line {
  call?: string;
  arguments?: unknown[];
  fault?: string;
  held?: string;
  change?: number;
}

/** A scenario's side of the Windows Runtime stand-in; tests/standins/winrt explains scenes. */
export class Stage {
  readonly #home: Home;
  #take = 0;

  constructor(home: Home) {
    this.#home = home;
  }

  /** Registers the stand-in in the home, with its first scene. */
  async open(scene: object): Promise<void> {
    this.play(scene);
    const { status } = await this.#home.run("regsvr32", ["/s", this.#home.windowsPath(built("winrt_standin.dll"))]);
    if (status !== 0) throw new Error("Cannot register the Windows Runtime stand-in");
  }

  /** From its next start on, quillet.exe also finds its device nodes and graphics counters in the scene. */
  async replaceSystemLibraries(): Promise<void> {
    const overrides = "HKCU\\Software\\Wine\\AppDefaults\\quillet.exe\\DllOverrides";
    for (const name of ["cfgmgr32", "pdh"]) {
      this.#home.copy(built("system_libraries.dll"), `C:/Windows/System32/${name}.dll`);
      await this.#home.setRegistry(overrides, name, "native");
    }
  }

  /** Replaces the scene, and then raises the events of these paths. */
  play(scene: object, ...events: string[]): void {
    const next = this.#home.write(`${sceneFile}.next`, { ...scene, $raise: events, $take: ++this.#take });
    renameSync(this.#home.hostPath(next), this.#home.hostPath(sceneFile));
  }

  /** The arguments of each call so far to the method of that path. */
  calls(path: string): unknown[][] {
    return this.#lines().flatMap((line) => (line.call === path ? [line.arguments ?? []] : []));
  }

  /** The arguments of the first call, or of the one at `index`. */
  waitForCall(path: string, index = 0): Promise<unknown[]> {
    return until(`call ${index} of ${path}`, () => this.calls(path)[index]);
  }

  /** The paths of the objects and subscriptions that the program holds. */
  held(): string[] {
    const counts = new Map<string, number>();
    for (const { held, change = 0 } of this.#lines()) if (held) counts.set(held, (counts.get(held) ?? 0) + change);
    return [...counts].flatMap(([path, count]) => (count > 0 ? [path] : []));
  }

  /** Waits until the program holds nothing, and fails on any misuse so far. */
  async expectAllReleased(): Promise<void> {
    await expect.poll(() => this.held()).toEqual([]);
    expect(this.#lines().flatMap((line) => line.fault ?? [])).toEqual([]);
  }

  #lines(): Line[] {
    const wholeLines = this.#home.exists(callsFile) ? this.#home.read(callsFile).split("\n").slice(0, -1) : [];
    return wholeLines.map((line) => JSON.parse(line));
  }
}
