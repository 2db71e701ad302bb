import { type ChildProcessWithoutNullStreams, spawn } from "node:child_process";
import { once } from "node:events";
import { constants } from "node:os";
import { contains, until, within } from "./wait.ts";

export interface Outcome {
  /** The command line that started the program. */
  command: string;
  /** The low byte of the exit code, or 128 plus the signal that ended the program. */
  status: number;
  stdout: string;
  stderr: string;
}

export type Environment = Record<string, string | undefined>;

/** A started program and what it has printed so far. */
export class Program {
  stdout = "";
  stderr = "";
  /** Undefined while the program runs. */
  status: number | undefined;
  /** Resolves with the status, however long that takes. */
  readonly ended: Promise<number>;
  readonly #name: string;
  readonly #expectedStatus: number | undefined;
  readonly #child: ChildProcessWithoutNullStreams;
  readonly #outputEnded: Promise<unknown>;

  /** With `expectedStatus`, `finished` fails on any other status. */
  constructor(command: string, args: string[], options: { env: Environment; cwd: string; expectedStatus?: number }) {
    const { expectedStatus, ...spawnOptions } = options;
    this.#name = [command, ...args].join(" ");
    this.#expectedStatus = expectedStatus;
    this.#child = spawn(command, args, spawnOptions);
    const { stdin, stdout, stderr } = this.#child;
    // A program is free to end without reading its input.
    stdin.on("error", () => {});
    stdout.setEncoding("utf8").on("data", (text) => {
      this.stdout += text;
    });
    stderr.setEncoding("utf8").on("data", (text) => {
      this.stderr += text;
    });
    this.#outputEnded = once(stdout, "close");
    this.ended = once(this.#child, "exit").then(([code, signal]) => {
      this.status = (code as number | null) ?? 128 + constants.signals[signal as NodeJS.Signals];
      return this.status;
    });
  }

  get running(): boolean {
    return this.status === undefined;
  }

  /** The process id on Linux, which is not the one that Windows programs see. */
  get hostPid(): number {
    return this.#child.pid ?? 0;
  }

  write(input: string | Uint8Array): void {
    this.#child.stdin.write(input);
  }

  endInput(): void {
    this.#child.stdin.end();
  }

  async waitForOutput(pattern: string | RegExp): Promise<void> {
    await until(`${pattern} from ${this.#name}`, () => contains(this.stdout, pattern));
  }

  /** Waits for the end of the program and of its output; not of standard error, which all its children inherit. */
  async finished(timeoutMs?: number): Promise<Outcome> {
    const [status] = await within(`the end of ${this.#name}`, Promise.all([this.ended, this.#outputEnded]), timeoutMs);
    const outcome = { command: this.#name, status, stdout: this.stdout, stderr: this.stderr };
    const expected = this.#expectedStatus;
    if (expected !== undefined && status !== expected)
      throw new Error(`Not status ${expected}: ${describeEnd(outcome)}`);
    return outcome;
  }

  /** Ends the program at once, as TerminateProcess would. Its children live on. */
  async kill(): Promise<void> {
    this.#child.kill("SIGKILL");
    await this.ended;
  }
}

/** Says why a program ended as it did: a status alone rarely does. Wine, for one, tells its own faults on standard error. */
export function describeEnd({ command, status, stdout, stderr }: Outcome): string {
  return `${command} ended with status ${status}\n--- its standard output\n${stdout}\n--- its standard error\n${stderr}`;
}
