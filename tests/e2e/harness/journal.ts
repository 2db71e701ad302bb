import { until } from "./wait.ts";

/** Named things in the order in which they happened: the events that the page heard, or the calls that it made. */
export class Journal {
  readonly #kind: string;
  #entries: { name: string; value: unknown; taken: boolean }[] = [];

  constructor(kind: string) {
    this.#kind = kind;
  }

  add(name: string, value: unknown): void {
    this.#entries.push({ name, value, taken: false });
  }

  /** Forgets everything so far. */
  clear(): void {
    this.#entries = [];
  }

  names(): string[] {
    return this.#entries.map((entry) => entry.name);
  }

  /** Every payload, or set of arguments, under that name so far. */
  all<T = unknown>(name: string): T[] {
    return this.#entries.filter((entry) => entry.name === name).map((entry) => entry.value as T);
  }

  /** The oldest match that `next` has not given out before, whether it has come already or is yet to come. */
  async next<T = unknown>(name: string, matches: (value: T) => boolean = () => true): Promise<T> {
    const found = await until(`the ${this.#kind} "${name}"`, () => {
      const entry = this.#entries.find((entry) => !entry.taken && entry.name === name && matches(entry.value as T));
      if (entry) entry.taken = true;
      return entry;
    });
    return found.value as T;
  }
}
