import type { Home, StartOptions } from "./home.ts";
import type { Program } from "./program.ts";
import { built } from "./project.ts";
import { until } from "./wait.ts";

/** What tests/standins/recorder can do; its README explains each. */
export type Step =
  | { do: "read"; bytes?: number }
  | { do: "print"; text: string }
  | { do: "exit"; code: number }
  | { do: "stay" }
  | { do: "listen"; address: string; port: number }
  | { do: "launch"; commandLine: string; wait?: boolean }
  | {
      do: "window";
      title: string;
      class?: string;
      x?: number;
      y?: number;
      width?: number;
      height?: number;
      frameless?: boolean;
    }
  | { do: "look"; class: string; x: number; y: number }
  | { do: "pointer"; x: number; y: number }
  | { do: "button"; down: boolean }
  | { do: "keys"; keys: number[] }
  | { do: "copy"; text?: string; formats?: Record<string, string> }
  | { do: "clipboard"; format: string }
  | { do: "hotkey"; modifiers: number; key: number }
  | { do: "post"; class: string; message: number; wparam?: number; lparam?: number };

/** What it records, by kind. */
export interface Records {
  start: { commandLine: string; arguments: string[]; folder: string; environment: Record<string, string> };
  input: { text: string };
  stay: object;
  listen: object;
  launch: { child: number };
  window: { handle: number };
  paste: { text: string };
  /** `text` is all that the edit box held. */
  enter: { text: string };
  close: object;
  clipboard: { bytes: string | null };
  /** `bounds` is x, y, width and height; `hit` and `front` are window classes. */
  look: { bounds: number[]; visible: boolean; hit: string; front: string };
}

export type Recorded<Kind extends keyof Records> = Records[Kind] & { what: Kind; pid: number };

/** A copy of the recording program, standing in for a terminal, an editor, an installer or an agent. */
export class Recorder {
  readonly path: string;
  readonly #home: Home;

  constructor(home: Home, path: string, steps: Step[]) {
    this.#home = home;
    this.path = home.copy(built("recorder.exe"), path);
    home.write(`${this.path}.steps`, steps);
  }

  /** Starts it, with other steps for this one run if they are given. */
  start(steps?: Step[], options?: StartOptions): Program {
    return this.#home.start(this.path, steps ? ["--steps", JSON.stringify(steps)] : [], options);
  }

  /** The records of that kind from all its runs so far. */
  records<Kind extends keyof Records>(kind: Kind): Recorded<Kind>[] {
    const file = `${this.path}.jsonl`;
    const wholeLines = this.#home.exists(file) ? this.#home.read(file).split("\n").slice(0, -1) : [];
    return wholeLines.map((line) => JSON.parse(line)).filter((record) => record.what === kind);
  }

  /** The first record of that kind, or the one at `index`. */
  waitFor<Kind extends keyof Records>(kind: Kind, index = 0): Promise<Recorded<Kind>> {
    return until(`"${kind}" record ${index} of ${this.path}`, () => this.records(kind)[index]);
  }
}
