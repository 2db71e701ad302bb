// Drives an agent that runs as a server: OpenCode's `serve`, whose permission requests wait for an answer, where its
// one-shot `run` refuses them at once. One session, one prompt, and the answer awaited.

import type { ServerPlan } from "./plan.ts";

/** OpenCode answers only once it has given up installing its plugin package, which offline takes about 70 s. */
const startMs = 150_000;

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

async function listening(plan: ServerPlan, ended: Promise<unknown>): Promise<void> {
  let gone = false;
  ended.then(() => {
    gone = true;
  });
  const deadline = Date.now() + startMs;
  while (!gone && Date.now() < deadline) {
    try {
      // While it starts, it may take a connection and leave it unanswered.
      await call(plan, "GET", "/global/health", undefined, AbortSignal.timeout(2_000));
      return;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }
  throw new Error(gone ? "The server ended before it listened" : "The server did not listen");
}

/** Sends the prompt in a new session and waits for the turn to end. Gives the agent's last message, as text. */
export async function driveServer(plan: ServerPlan, ended: Promise<number | string>): Promise<number | string> {
  await listening(plan, ended);
  const session = (await call(plan, "POST", "/session", {})) as { id: string };
  const reply = call(plan, "POST", `/session/${session.id}/message`, { parts: [{ type: "text", text: plan.prompt }] });
  const outcome = await Promise.race([reply.then((message) => JSON.stringify(message)), ended]);
  return typeof outcome === "string" ? outcome : `the server ended with ${outcome}`;
}
