import type { Program } from "./program.ts";
import type { Quillet } from "./quillet.ts";

/** Starts an agent that asks. On a machine too busy to acknowledge in time the agent gives up, and asks again here. */
export async function ask(app: Quillet, startAgent: () => Program): Promise<Program> {
  for (;;) {
    const agent = startAgent();
    const { requestId } = await app.calls.next<{ requestId: string }>("approval_ack");
    await app.call("boot");
    if (!app.log().includes(`id=${requestId} island never acknowledged`)) return agent;
    await agent.finished();
    await app.events.next("approval-expired", (id) => id === requestId);
  }
}
