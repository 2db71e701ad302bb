// Drives an agent that runs as a server: OpenCode's `serve`, whose permission requests wait for an answer, where its
// one-shot `run` refuses them at once. One session, one prompt, and the answer awaited.

import type { ServerPlan } from "./plan.ts";

async function call(plan: ServerPlan, method: string, path: string, body?: unknown, signal?: AbortSignal) {
  const response = await fetch(`http://127.0.0.1:${plan.port}${path}`, {
    method,
    signal,
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${text}`);
  return text ? (JSON.parse(text) as unknown) : undefined;
}

/** Waits for the server to answer, for as long as it runs: the runner's time-out ends it. */
async function listening(plan: ServerPlan, ended: Promise<unknown>): Promise<void> {
  let gone = false;
  ended.then(() => {
    gone = true;
  });
  while (!gone) {
    try {
      // While it starts, it may take a connection and leave it unanswered.
      await call(plan, "GET", "/global/health", undefined, AbortSignal.timeout(2_000));
      return;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }
  throw new Error("The server ended before it listened");
}

/** Sends the prompt in a new session and waits for the turn to end. Gives the agent's last message, as text. */
export async function driveServer(plan: ServerPlan, ended: Promise<number | string>): Promise<number | string> {
  await listening(plan, ended);
  const session = (await call(plan, "POST", "/session", {})) as { id: string };
  const body = { parts: [{ type: "text", text: plan.prompt }] };
  const reply = call(plan, "POST", `/session/${session.id}/message`, body).then((message) => ({ message }));
  const outcome = await Promise.race([reply, ended.then((status) => ({ status }))]);
  return "message" in outcome ? JSON.stringify(outcome.message) : `the server ended: ${outcome.status}`;
}
