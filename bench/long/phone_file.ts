// The program's memory while the page hands it a file of 1 GiB, in the chunks of the file line.

import { closeBrowser } from "../../tests/e2e/harness/browser.ts";
import { withoutViews } from "../../tests/e2e/harness/desk.ts";
import { Quillet } from "../../tests/e2e/harness/quillet.ts";
import { report } from "../lib/report.ts";
import { residentMb } from "../lib/usage.ts";

const CHUNK_BYTES = 60_000;
const SAMPLE_MS = 100;
const GOAL_MB = 5;

const app = await Quillet.prepare({ beforeLoad: withoutViews });

/** The most memory in use at any time on the way, in megabytes. */
async function receive(size: number): Promise<number> {
  const token = await app.call<string>("phone_file_begin", { name: "film.mp4", size });
  let most = residentMb(app.program);
  const sampling = setInterval(() => {
    most = Math.max(most, residentMb(app.program));
  }, SAMPLE_MS);
  await app.page
    .evaluate(
      async ({ token, size, step }) => {
        const chunk = crypto.getRandomValues(new Uint8Array(step));
        for (let left = size; left > 0; left -= step) {
          const request = { method: "POST", headers: { "x-token": token }, body: chunk.subarray(0, left) };
          await (await fetch("/call/phone_file_part", request)).text();
        }
      },
      { token, size, step: CHUNK_BYTES },
    )
    .finally(() => clearInterval(sampling));
  if (!(await app.call("phone_file_end", { token, whole: true }))) throw new Error("The file did not arrive");
  return most;
}

try {
  await app.start();
  const small = await receive(2 ** 24);
  const large = await receive(2 ** 30);
  report({
    what: "memory while receiving 1 GiB",
    figure: `${large.toFixed(1)} MB`,
    baseline: `${small.toFixed(1)} MB (16 MiB)`,
    goal: `under ${GOAL_MB} MB more`,
    met: large - small < GOAL_MB,
  });
} finally {
  await app.close();
  await closeBrowser();
}
