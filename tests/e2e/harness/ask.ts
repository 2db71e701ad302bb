import type { Program } from "./program.ts";
import type { Quillet } from "./quillet.ts";

/** An agent whose request waits for the user's answer. */
export interface Asking {
  agent: Program;
  requestId: string;
}

/** Starts an agent that asks. On a machine too busy to acknowledge in time the program gives up, and it asks again. */
export async function ask(app: Quillet, startAgent: () => Program): Promise<Program> {
  return (await askAndWait(app, startAgent)).agent;
}

/** As `ask`, and gives the request's id too. */
export async function askAndWait(app: Quillet, startAgent: () => Program): Promise<Asking> {
  for (;;) {
    const agent = startAgent();
    const { requestId } = await app.calls.next<{ requestId: string }>("approval_ack");
    if ((await fateOf(app, requestId, agent)) === "acknowledged") return { agent, requestId };
    await agent.finished();
    await app.events.next("approval-expired", (id) => id === requestId);
  }
}

/**
 * What the program made of the page's acknowledgement. When it gives up on a request it writes so, tells the page and
 * lets the agent go; an acknowledgement that comes after that finds no request, which it also writes. It takes an
 * acknowledgement in time without a word, so that fate is the absence of all of these.
 */
async function fateOf(app: Quillet, requestId: string, agent: Program): Promise<"acknowledged" | "given up"> {
  const marks = [`hook id=${requestId} island never acknowledged`, `reply for id=${requestId} — no pending request`];
  const gaveUp = () =>
    !agent.running ||
    app.events.all<string>("approval-expired").includes(requestId) ||
    marks.some((mark) => app.log().includes(mark));
  // The page's calls are answered in order, so by the answer to this one the request has the acknowledgement.
  await app.call("boot");
  return gaveUp() ? "given up" : "acknowledged";
}
