/** Counts what passed and remembers what failed, for the last lines of a run. */
export class Tally {
  passed = 0;
  readonly failures: string[] = [];

  check(name: string, succeeded: boolean): void {
    if (succeeded) this.passed++;
    else this.failures.push(name);
  }

  summary(): string {
    const lines = this.failures.map((name) => `FAILED ${name}`);
    return [...lines, `${this.passed} passed, ${this.failures.length} failed`].join("\n");
  }
}
