import { afterAll, expect } from "vitest";
import { closeBrowser } from "./browser.ts";
import { describeEnd, type Outcome } from "./program.ts";

afterAll(closeBrowser);

interface EndMatchers<R = unknown> {
  /** The program ended with this status. A failure shows all that it printed. */
  toHaveEndedWith(status: number): R;
}

declare module "vitest" {
  interface Assertion<T> extends EndMatchers<T> {}
  interface AsymmetricMatchersContaining extends EndMatchers {}
}

expect.extend({
  toHaveEndedWith(outcome: Outcome, status: number) {
    const pass = outcome.status === status;
    const wanted = `${this.isNot ? "a status other than" : "status"} ${status}`;
    return { pass, message: () => `Expected ${wanted}, but ${describeEnd(outcome)}` };
  },
});
