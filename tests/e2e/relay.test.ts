// The hook helper, the pipe and the program together. Decisions are made by command; the cards have their own scenarios.

import { expect, test } from "vitest";
import {
  askAndWait,
  type Program,
  pageSlowdown,
  type Quillet,
  sharedQuillet,
  startQuillet,
  until,
} from "./harness/index.ts";

interface Hook {
  hook_event_name: string;
  session_id: string;
  request_id: string;
  tool_use_id?: string;
  quillet_next?: string;
}

interface WebView {
  postMessage(message: { command?: string }): void;
}

const ALLOWED = '{"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}}\n';

const app = sharedQuillet();

const request = (session: string) => ({ session_id: session, tool_name: "Bash", tool_input: { command: "make" } });

const nextRequest = (session: string, program = app()) =>
  program.events.next<Hook>("hook", (hook) => hook.session_id === session && hook.request_id !== undefined);

/** A request that the page has acknowledged in time, which on a busy machine can take more than one try. */
async function waitingRequest(session: string, program = app()): Promise<{ agent: Program; id: string }> {
  const { agent, requestId } = await askAndWait(program, () => program.hook(["PermissionRequest"], request(session)));
  return { agent, id: requestId };
}

test("1,000 events from 16 helpers at a time reach the page while an approval waits", async ({ skip }) => {
  skip(pageSlowdown > 1, "a slowed page cannot acknowledge within the program's 0.8 s while the events flood it");
  // A program of its own: its decisions are made by command, so its page keeps cards that later tests would run into.
  const busy: Quillet = await startQuillet();
  // In rounds, so that no approval runs out of time however slowly helpers start.
  const rounds = 5;
  const lanes = 16;
  const sent = Array.from({ length: 1000 }, (_, index) => `use-${index}`);
  for (const [index, id] of sent.entries()) {
    const event = { session_id: `busy-${index % lanes}`, tool_name: "Read", tool_use_id: id };
    busy.home.write(`C:\\events\\${index}.json`, event);
  }
  // A shell starts the helpers, as an agent would: starting each from outside Wine costs several times as much.
  const script = busy.home.write(
    "C:\\send.cmd",
    `@for /l %%i in (%1,${lanes},%2) do @"${busy.hookExe}" PreToolUse < C:\\events\\%%i.json\r\n`,
  );

  const perRound = sent.length / rounds;
  for (let round = 1; round <= rounds; round++) {
    const { agent, id } = await waitingRequest(`waiting-${round}`, busy);
    const sendEvents = (_: unknown, lane: number) =>
      busy.home.run("cmd.exe", ["/c", script, `${(round - 1) * perRound + lane}`, `${round * perRound - 1}`]);
    await Promise.all(Array.from({ length: lanes }, sendEvents));

    await busy.call("approval_decision", { requestId: id, decision: "allow" });
    expect(await agent.finished()).toMatchObject({ status: 0, stdout: ALLOWED });
  }

  const heard = busy.events.all<Hook>("hook");
  expect(heard.flatMap((hook) => hook.tool_use_id ?? []).sort()).toEqual(sent.sort());
  expect(busy.log()).not.toContain("refused");
}, 900_000);

test("a helper that reads its reply late still gets it", async () => {
  const { agent, id } = await waitingRequest("late");
  process.kill(agent.hostPid, "SIGSTOP");
  await app().call("approval_decision", { requestId: id, decision: "allow" });
  await app().waitForLog(`hook id=${id} answered allow`);
  process.kill(agent.hostPid, "SIGCONT");

  expect(await agent.finished()).toMatchObject({ status: 0, stdout: ALLOWED });
});

test("a request expires when its helper is killed", async () => {
  const { agent, id } = await waitingRequest("killed");
  await agent.kill();

  await app().events.next("approval-expired", (expired) => expired === id);
  expect(app().log()).toContain(`hook id=${id} answered elsewhere`);
});

test("notes come out of Stop hooks in order, in both forms, and only once", async () => {
  for (const text of ["run the tests", "then commit"]) {
    await app().call("next_add", { session: "noted", agent: "claude", project: "p", cwd: "C:\\p", text, from: "" });
  }
  const stop = async (version: string) => {
    const env = { AI_AGENT: `claude-code_${version}_agent` };
    const event = { session_id: "noted", stop_hook_active: false };
    return (await app().hook(["Stop"], event, { env }).finished()).stdout;
  };

  expect(JSON.parse(await stop("2-1-162"))).toEqual({
    decision: "block",
    reason: expect.stringMatching(/\n\nrun the tests$/),
  });
  await app().events.next<Hook>("hook", (hook) => hook.quillet_next === "run the tests");
  expect(JSON.parse(await stop("2-1-163")).hookSpecificOutput.additionalContext).toMatch(/\n\nthen commit$/);
  await until("the queue to empty", async () => (await app().call<unknown[]>("next_list")).length === 0);
  expect(await stop("2-1-163")).toBe("");
});

test("without an acknowledgement, or without the program, the agent's own prompt takes over", async () => {
  await app().page.evaluate(() => {
    const { webview } = (globalThis as unknown as { chrome: { webview: WebView } }).chrome;
    const post = webview.postMessage.bind(webview);
    webview.postMessage = (message) => message.command === "approval_ack" || post(message);
  });
  const copilot = () => app().hook(["--agent", "copilot", "PermissionRequest"], request("unseen")).finished();
  const asks = { status: 0, stdout: '{"permissionDecision":"ask"}\n' };

  expect(await copilot()).toMatchObject(asks);
  const { request_id: id } = await nextRequest("unseen");
  await app().events.next("approval-expired", (expired) => expired === id);
  expect(app().log()).toContain(`hook id=${id} island never acknowledged`);

  await app().stop();
  expect(await copilot()).toMatchObject(asks);
  await app().start();
});
