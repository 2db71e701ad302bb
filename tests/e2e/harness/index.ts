// All that a scenario imports. Only this file and setup.ts know of Vitest, so that benchmarks can use the rest.

import { afterAll, afterEach, beforeAll, onTestFinished, type TestContext } from "vitest";
import { Home, type HomeOptions } from "./home.ts";
import { Quillet, type QuilletOptions } from "./quillet.ts";

export { ask, askAndWait, requestFate } from "./ask.ts";
export { newPage, pageSlowdown } from "./browser.ts";
export { Desk, key, withoutViews } from "./desk.ts";
export type { Home } from "./home.ts";
export type { Outcome, Program } from "./program.ts";
export { built } from "./project.ts";
export { logFile, type Quillet, type QuilletOptions, settingsFile } from "./quillet.ts";
export type { Recorder, Step } from "./recorder.ts";
export { Stage } from "./stage.ts";
export { sessionInTerminal } from "./terminal.ts";
export { CommandError } from "./traffic.ts";
export { until, within } from "./wait.ts";

/** Fails the test on faults that it did not ask for, and leaves the log and a picture of a failed one. */
async function review(app: Quillet, task: TestContext["task"]): Promise<void> {
  const faults = app.takeFaults();
  if (faults.length > 0 || task.result?.state === "fail") {
    console.error(app.describe());
    await app.screenshot(`failed/${task.name.replace(/\W+/g, "-").slice(0, 100)}`).catch(() => {});
  }
  if (faults.length > 0) throw new Error(`Faults during the test:\n${faults.join("\n")}`);
}

/** A home without the program, for the running test. */
export async function startHome(options?: HomeOptions): Promise<Home> {
  const home = await Home.create(options);
  onTestFinished(() => home.close());
  return home;
}

/** Like `startQuillet`, but the test calls `start` itself, or never does. */
export async function prepareQuillet(options?: QuilletOptions): Promise<Quillet> {
  const app = await Quillet.prepare(options);
  onTestFinished(({ task }) => review(app, task).finally(() => app.close()));
  return app;
}

/** The program and its page, for the running test. */
export async function startQuillet(options: QuilletOptions = {}): Promise<Quillet> {
  const app = await prepareQuillet(options);
  await app.start(options.args);
  return app;
}

/** One program for all tests of a file or a `describe`, which saves seconds on each. The journals start afresh. */
export function sharedQuillet(options: QuilletOptions = {}): () => Quillet {
  let app: Quillet | undefined;
  const current = () => {
    if (!app) throw new Error("The shared program is there only while a test runs");
    return app;
  };
  beforeAll(async () => {
    app = await Quillet.prepare(options);
    await app.start(options.args).catch((error) => {
      console.error(current().describe());
      throw error;
    });
  });
  afterEach(({ task }) =>
    review(current(), task).finally(() => {
      current().events.clear();
      current().calls.clear();
    }),
  );
  afterAll(() => app?.close());
  return current;
}
