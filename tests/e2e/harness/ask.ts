import type { Program } from "./program.ts";
import type { Quillet } from "./quillet.ts";
import { until } from "./wait.ts";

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
    const known = new Set(requestIds(app));
    const agent = startAgent();
    // This agent's request, not one that an earlier agent left waiting or that the page acknowledged before.
    const requestId = await until("the agent's request on the page", () =>
      requestIds(app).find((id) => !known.has(id)),
    );
    if ((await requestFate(app, requestId)) === "acknowledged") return { agent, requestId };
    await agent.finished();
    await app.events.next("approval-expired", (id) => id === requestId);
  }
}

/** The ids of the requests that the page has been told of, in order. */
const requestIds = (app: Quillet) =>
  app.events.all<{ request_id?: unknown }>("hook").flatMap(({ request_id: id }) => (typeof id === "string" ? id : []));

/**
 * What the program made of the page's acknowledgement of a request, once it has said so. It writes when it takes one
 * in time, and when it gives up on a request, which it also tells the page; an acknowledgement that comes after that
 * finds no request, which it writes too.
 */
export function requestFate(app: Quillet, requestId: string): Promise<"acknowledged" | "given up"> {
  const shown = `hook id=${requestId} shown on the island`;
  const marks = [`hook id=${requestId} island never acknowledged`, `reply for id=${requestId} — no pending request`];
  const gaveUp = () =>
    app.events.all<string>("approval-expired").includes(requestId) || marks.some((mark) => app.log().includes(mark));
  return until(`what became of request ${requestId}`, () => {
    if (app.log().includes(shown)) return "acknowledged";
    return gaveUp() && "given up";
  });
}
