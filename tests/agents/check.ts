// Runs a real agent against the real quillet.exe and page: the agent's shell command waits for the island, and a click
// on Approve or Deny decides whether it runs. The agent reads the connection exactly as Quillet's installer wrote it,
// but for the helper's path, which leads to a wrapper that runs the built quillet-hook.exe under Wine in the island's
// own prefix. Wine's server is reached through a file, so the helper gets through from the agent's network namespace.
// An agent that the island only shows is checked for what it reports.

import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { beforeAll, describe, expect, onTestFinished, test } from "vitest";
import { cards } from "../../ui/src/texts/tables/cards.ts";
import { type Program, type Quillet, requestFate, sharedQuillet, until, within } from "../e2e/harness/index.ts";
import { projectFolder } from "../e2e/harness/project.ts";
import {
  type Agent,
  cacheFolder,
  finalReply,
  installAgent,
  modelPort,
  type Peer,
  type Run,
  type ShownAgent,
} from "./agents.ts";
import type { Recorded, ToolCall } from "./model.ts";
import type { Plan } from "./plan.ts";
import { answerCard, followTurn, type HeldRun, rowReads, type ShownCard, shownCard, turnEnded } from "./turn.ts";

const prompt = "Make the marker file.";
const denial = "Denied from Quillet";
/** How long an agent may take from its start to its end, past its own start-up. */
const runMs = 90_000;

const lastLines = (text: string, count = 60) => text.trimEnd().split("\n").slice(-count).join("\n");

/** Quoted for sh. */
const quoted = (text: string) => `'${text.replaceAll("'", `'\\''`)}'`;

/**
 * The connection as the installer wrote it, with only the helper's path in it replaced, in each form that a connection
 * writes it: with backslashes, and with forward slashes. Its files are JSON or JavaScript, which escape it alike.
 */
function redirect(written: string, helper: string, wrapper: string): string {
  const escaped = (text: string) => JSON.stringify(text).slice(1, -1);
  const forms = [helper, helper.replaceAll("\\", "/")].map(escaped);
  const redirected = forms.reduce((text, form) => text.replaceAll(form, escaped(wrapper)), written);
  if (redirected === written) throw new Error(`The connection does not name the helper ${helper}:\n${written}`);
  return redirected;
}

/** A Linux stand-in for the helper's path, which runs the helper there in the island's prefix. */
function helperWrapper(app: Quillet, helper: string, path: string): void {
  const { env } = app.home;
  const names = ["WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES", "USER", "LC_ALL", "LD_PRELOAD"];
  const exports = names.filter((name) => env[name] !== undefined).map((name) => `${name}=${quoted(env[name] ?? "")}`);
  // Wine finds its server through a folder under TMPDIR, which the agent must not move.
  exports.push(`TMPDIR=${quoted(env.TMPDIR || "/tmp")}`);
  const script = ["#!/bin/sh", `export ${exports.join(" ")}`, "unset DISPLAY", `exec wine ${quoted(helper)} "$@"`];
  writeFileSync(path, `${script.join("\n")}\n`);
  chmodSync(path, 0o755);
}

interface Connection {
  /** As the installer wrote it. */
  text: string;
  /** The helper that it runs: the program's own copy of the built one, beside the user's other programs. */
  helper: string;
}

async function connect(app: Quillet, agent: Peer): Promise<Connection> {
  const [preview, apply] = agent.claudeConnection
    ? ["hooks_preview", "hooks_apply"]
    : ["agent_hooks_preview", "agent_hooks_apply"];
  const args = { agent: agent.claudeConnection ? undefined : agent.id, install: true };
  const { fingerprint } = await app.call<{ fingerprint: string }>(preview, args);
  await app.call(apply, { ...args, fingerprint });
  const { hookPath, hookReady } = await app.call<{ hookPath: string; hookReady: boolean }>("hooks_status");
  expect(hookReady).toBe(true);
  return { text: app.home.read(agent.connection), helper: hookPath };
}

interface Outcome {
  /** The agent's exit status, or, for a server, its last message. */
  status: string;
  output: string;
  requests: Recorded[];
}

class AgentRun implements HeldRun {
  readonly run: Run;
  readonly marker: string;
  readonly #root: string;
  readonly #plan: Plan;
  readonly #gate: string;
  #program: Program | undefined;

  /**
   * The model's calls, in order; by default one call of the shell tool that makes the marker. A held run's model waits
   * after each tool until the check releases it.
   */
  constructor(
    app: Quillet,
    agent: Peer,
    bin: string,
    connection: Connection,
    calls?: (folder: string) => ToolCall[],
    { held = false } = {},
  ) {
    mkdirSync(join(cacheFolder, "runs"), { recursive: true });
    this.#root = mkdtempSync(join(cacheFolder, "runs", `${agent.id}-`));
    this.#gate = join(this.#root, "gate");
    // Named after the run, so that its row is told from those of the runs before it.
    this.run = { home: join(this.#root, "home"), folder: join(this.#root, basename(this.#root)), prompt };
    this.marker = join(this.run.folder, "marker");
    mkdirSync(this.run.folder, { recursive: true });
    const wrapper = join(this.#root, "quillet-hook");
    helperWrapper(app, connection.helper, wrapper);
    const file = join(this.run.home, agent.connection);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, redirect(connection.text, connection.helper, wrapper));
    agent.configure(this.run);

    const [first, ...then] = calls?.(this.run.folder) ?? [];
    const opening =
      first ??
      (asks(agent) ? { tool: agent.tool, arguments: agent.toolArguments(`touch ${quoted(this.marker)}`) } : null);
    this.#plan = {
      script: opening
        ? {
            ...opening,
            then,
            reply: finalReply,
            record: join(this.#root, "requests.jsonl"),
            gate: held ? this.#gate : undefined,
          }
        : undefined,
      port: modelPort,
      command: bin,
      args: agent.args(this.run),
      env: {
        PATH: process.env.PATH ?? "/usr/bin:/bin",
        HOME: this.run.home,
        LANG: "C.UTF-8",
        TERM: "dumb",
        ...agent.env(this.run),
      },
      cwd: this.run.folder,
      output: join(this.#root, "output.txt"),
      status: join(this.#root, "status.txt"),
      timeoutMs: runMs + (agent.startMs ?? 0),
      server: agent.server?.(this.run),
      helpersOutliveIt: agent.leavesHelpers,
      hold: asks(agent) || shows(agent) ? join(this.#root, "let-go") : undefined,
    };
  }

  get project(): string {
    return basename(this.run.folder);
  }

  release(step: number): void {
    mkdirSync(this.#gate, { recursive: true });
    writeFileSync(join(this.#gate, `${step}`), "");
  }

  letGo(): void {
    if (this.#plan.hold) writeFileSync(this.#plan.hold, "");
  }

  get ended(): Promise<unknown> {
    return this.program.ended;
  }

  /** Starts the agent in its namespace, with the model. */
  start(app: Quillet): this {
    const planFile = join(this.#root, "plan.json");
    writeFileSync(planFile, JSON.stringify(this.#plan, null, 2));
    // Should this side end first, however it ends, the runner is told, and ends what the agent left behind.
    const inside = join(projectFolder, "tests/agents/inside.ts");
    const runner = ["node", "--import", "tsx", inside, planFile];
    const ownNamespace = ["unshare", "--net", "--kill-child=SIGTERM", ...runner];
    this.#program = app.home.startOnHost("setpriv", ["--pdeathsig", "SIGTERM", ...ownNamespace], {
      folder: projectFolder,
    });
    return this;
  }

  get program(): Program {
    if (!this.#program) throw new Error("The agent has not been started");
    return this.#program;
  }

  /** Once the end of its turn has reached the program, the agent is let go, and its outcome given. */
  async finished(app: Quillet): Promise<Outcome> {
    const ended = () => turnEnded(app, this.project);
    if (this.#plan.hold)
      await until(
        "the end of the turn to reach the program",
        () => ended() || !this.program.running,
        this.#plan.timeoutMs,
      );
    expect(ended() || !this.#plan.hold, "the end of the turn reached the program").toBe(true);
    this.letGo();
    await this.program.finished(this.#plan.timeoutMs + 30_000);
    return this.outcome();
  }

  outcome(): Outcome {
    const read = (file: string) => (existsSync(file) ? readFileSync(file, "utf8") : "");
    const requests = read(this.#plan.script?.record ?? "")
      .split("\n")
      .filter(Boolean)
      .map((line) => JSON.parse(line) as Recorded);
    const runner = this.#program ? `${this.#program.stdout}${this.#program.stderr}` : "";
    return { status: read(this.#plan.status).trim(), output: `${read(this.#plan.output)}${runner}`, requests };
  }

  closed = false;

  /** Ends the run, and removes its folder unless it is kept to be looked at. Gives the folder's path. */
  async close(keep: boolean): Promise<string> {
    this.closed = true;
    if (this.#program?.running) await this.#program.kill();
    if (this.#program) await this.#program.ended;
    if (!keep) rmSync(this.#root, { recursive: true, force: true });
    return this.#root;
  }
}

const asks = (agent: Peer): agent is Agent => "tool" in agent;
const shows = (agent: Peer): agent is ShownAgent => "turns" in agent;

/** Ends the run once the test has finished, and keeps its folder, and says so, if the test failed. */
function closedAfterTest(agent: Peer, run: AgentRun): void {
  onTestFinished(async ({ task }) => {
    if (run.closed) return;
    const failed = task.result?.state === "fail";
    const output = lastLines(run.outcome().output);
    const folder = await run.close(failed);
    if (failed) console.error(`--- ${agent.name}, the end of its output; its run is kept in ${folder}\n${output}`);
  });
}

/** One program for all the agent's runs, with the agent installed and connected through the panel. */
function connected(agent: Peer): () => { app: Quillet; bin: string; connection: Connection } {
  const shared = sharedQuillet();
  let bin = "";
  let connection: Connection = { text: "", helper: "" };
  beforeAll(async () => {
    bin = installAgent(agent);
    connection = await connect(shared(), agent);
    await shared().calls.next("remote_ready");
  }, 600_000);
  return () => ({ app: shared(), bin, connection });
}

/** Whether the text reached the model in a later request: the tool's refusal, say. */
const reachedModel = (requests: Recorded[], text: string) =>
  requests.some((request) => JSON.stringify(request.body).includes(text));

/**
 * Starts the agent and waits for its card. On a machine too busy for the island to acknowledge in time, the request is
 * left to the agent's own prompt: that run is ended, and the agent started afresh.
 */
async function askingRun(app: Quillet, agent: Agent, start: () => AgentRun): Promise<AgentRun> {
  const patience = runMs + (agent.startMs ?? 0);
  for (let attempt = 1; ; attempt += 1) {
    const run = start();
    closedAfterTest(agent, run);
    const asked = app.page.locator(".card").waitFor({ timeout: patience });
    const gone = run.program.ended.then(() => Promise.reject(new Error("The agent ended before it asked")));
    await within("the card", Promise.race([asked, gone]), patience);
    const { requestId } = await app.calls.next<{ requestId: string }>("approval_ack");
    if (attempt === 3 || (await requestFate(app, requestId)) === "acknowledged") return run;
    await run.close(false);
    await app.events.next("approval-expired", (id) => id === requestId);
  }
}

/**
 * Approves each card as it comes, until the agent ends, and gives what each showed before the click. A card that
 * cannot be approved is denied, so that the agent goes on.
 */
async function approveAll(app: Quillet, run: AgentRun): Promise<ShownCard[]> {
  const card = app.page.locator(".card");
  const over = Promise.race([
    run.program.ended,
    until("the end of the turn", () => turnEnded(app, run.project), runMs),
  ]);
  const ended = over.then(() => false);
  const shown: ShownCard[] = [];
  for (;;) {
    const asked = card.waitFor({ timeout: runMs }).then(
      () => true,
      () => false,
    );
    if (!(await Promise.race([asked, ended]))) return shown;
    shown.push(await answerCard(app));
  }
}

/** The turn came to its end by itself: the agent ended well, or the server answered the prompt. */
function endedByItself(agent: Agent, outcome: Outcome): void {
  expect(outcome.status).toMatch(agent.server ? /^\{/ : /^0$/);
}

/** Approve and Deny of one agent, each a run of its own, against one program. */
export function checkAgent(agent: Agent): void {
  describe(`${agent.name} ${agent.version}`, () => {
    const shared = connected(agent);

    test.each(["Approve", "Deny"])("%s decides whether the command runs", async (answer) => {
      const { app, bin, connection } = shared();
      const run = await askingRun(app, agent, () => new AgentRun(app, agent, bin, connection).start(app));

      // The user sees what is to run before deciding.
      await expect.poll(() => app.page.locator(".card").textContent(), { timeout: 10_000 }).toContain(run.marker);
      await app.button(answer).click();

      const outcome = await run.finished(app);
      expect(existsSync(run.marker)).toBe(answer === "Approve");
      endedByItself(agent, outcome);
      if (answer === "Approve") expect(`${outcome.status}\n${outcome.output}`).toContain(finalReply);
      expect(reachedModel(outcome.requests, denial)).toBe(answer === "Deny" && agent.tellsModelOfDenial);
    });

    // It makes a file and changes another, each shown whole on a card and approved there. The agents panel counts
    // both, where the agent tells it what they were.
    const tools = agent.fileTools;
    if (tools) {
      test("its edits are shown, approved and written", async () => {
        const { app, bin, connection } = shared();
        const calls = (folder: string) => [
          tools.create(join(folder, "new.txt"), "hello\nworld\n"),
          tools.edit(join(folder, "notes.txt"), "two", "2\nzwei"),
        ];
        const run = new AgentRun(app, agent, bin, connection, calls);
        writeFileSync(join(run.run.folder, "notes.txt"), "one\ntwo\nthree\n");
        run.start(app);
        closedAfterTest(agent, run);

        expect(await approveAll(app, run)).toEqual([
          { paths: ["new.txt"], counts: "+2−0", lines: ["+hello", "+world"], approvable: true },
          { paths: ["notes.txt"], counts: "+2−1", lines: [" one", "-two", "+2", "+zwei", " three"], approvable: true },
        ]);
        endedByItself(agent, await run.finished(app));
        expect(readFileSync(join(run.run.folder, "new.txt"), "utf8")).toBe("hello\nworld\n");
        expect(readFileSync(join(run.run.folder, "notes.txt"), "utf8")).toBe("one\n2\nzwei\nthree\n");
        if (tools.counted) await rowReads(app, run.project, { section: "Done", line: "2 files changed, +4 −1" });
      });

      // The agents write such a name into their diffs' headers as it stands, and the card reads it so.
      test("its edit of a file whose name has a space and Turkish letters is shown and approved", async () => {
        const { app, bin, connection } = shared();
        const name = "ödev notları.txt";
        const run = new AgentRun(app, agent, bin, connection, (folder) => [tools.edit(join(folder, name), "iki", "2")]);
        writeFileSync(join(run.run.folder, name), "bir\niki\nüç\n");
        run.start(app);
        closedAfterTest(agent, run);

        expect(await approveAll(app, run)).toEqual([
          { paths: [name], counts: "+1−1", lines: [" bir", "-iki", "+2", " üç"], approvable: true },
        ]);
        endedByItself(agent, await run.finished(app));
        expect(readFileSync(join(run.run.folder, name), "utf8")).toBe("bir\n2\nüç\n");
      });
    }

    // Each of its tools shows on its row while it runs, and the row ends done with what the turn changed.
    const turn = agent.turn;
    if (turn) {
      test("its row tells what each tool does, and ends done", async () => {
        const { app, bin, connection } = shared();
        const calls = (folder: string) => turn(folder).steps.map(({ call }) => call);
        const run = new AgentRun(app, agent, bin, connection, calls, { held: true });
        writeFileSync(join(run.run.folder, "notes.txt"), "one\ntwo\nthree\n");
        run.start(app);
        closedAfterTest(agent, run);

        const { steps, ending, writes = {} } = turn(run.run.folder);
        await followTurn(app, run, { lines: steps.map(({ line }) => line), ending });
        endedByItself(agent, await run.finished(app));
        expect(existsSync(run.marker)).toBe(true);
        for (const [name, text] of Object.entries(writes))
          expect(readFileSync(join(run.run.folder, name), "utf8")).toBe(text);
      });
    }

    // Each patch is shown with its file, counts and lines before the click: the first is approved and applied, the
    // second denied and its file left as it was. The last two move a file onto itself by another name, which the agent
    // would write and then delete, the second in a folder of the project that its shell is given: each can only be
    // denied, and the file stays. The agents panel counts what was applied.
    const patchTool = agent.patchTool;
    if (patchTool) {
      test("its patches are shown, approved or denied, and applied only once approved", async () => {
        const { app, bin, connection } = shared();
        const patch = (...lines: string[]) => `*** Begin Patch\n${lines.join("\n")}\n*** End Patch`;
        const update = (file: string) =>
          patch(`*** Update File: ${file}`, "@@", " one", "-two", "+2", "+zwei", " three");
        const ontoItself = (to: string) => patch("*** Update File: a.txt", `*** Move to: ${to}`, "@@", "-two", "+2");
        const calls = () => [
          ...[update("notes.txt"), update("other.txt"), ontoItself(".//a.txt")].map((each) => patchTool(each)),
          patchTool(ontoItself("../sub/a.txt"), "sub"),
        ];
        const run = new AgentRun(app, agent, bin, connection, calls);
        mkdirSync(join(run.run.folder, "sub"));
        for (const file of ["notes.txt", "other.txt", "a.txt", "sub/a.txt"]) {
          writeFileSync(join(run.run.folder, file), "one\ntwo\nthree\n");
        }
        run.start(app);
        closedAfterTest(agent, run);

        const card = app.page.locator(".card");
        const lines = [" one", "-two", "+2", "+zwei", " three"];
        for (const [shown, answer] of [
          [{ paths: ["notes.txt"], counts: "+2−1", lines, approvable: true }, "Approve"],
          [{ paths: ["other.txt"], counts: "+2−1", lines, approvable: true }, "Deny"],
          [{ paths: ["a.txt", ".//a.txt"], counts: "", lines: ["-two", "+2"], approvable: false }, "Deny"],
          [{ paths: ["sub/a.txt", "sub/a.txt"], counts: "", lines: ["-two", "+2"], approvable: false }, "Deny"],
        ] as const) {
          await card.waitFor({ timeout: runMs });
          expect(await shownCard(app, card)).toEqual(shown);
          const text = await card.textContent();
          expect(text).toContain(`${agent.name} wants to edit a file`);
          if (!shown.approvable) expect(text).toContain(cards.unclear.en);
          await app.button(answer).click();
          await card.waitFor({ state: "detached" });
        }
        endedByItself(agent, await run.finished(app));
        expect(readFileSync(join(run.run.folder, "notes.txt"), "utf8")).toBe("one\n2\nzwei\nthree\n");
        expect(readFileSync(join(run.run.folder, "other.txt"), "utf8")).toBe("one\ntwo\nthree\n");
        for (const file of ["a.txt", "sub/a.txt"]) {
          expect(readFileSync(join(run.run.folder, file), "utf8")).toBe("one\ntwo\nthree\n");
        }
        // Codex tells of the patch once applied, and of the denied one not at all.
        await rowReads(app, run.project, { section: "Done", line: "1 file changed, +2 −1" });
      });
    }
  });
}

/** An agent that the island only shows: its connection loads, and the start of a session reaches the island. */
export function checkReports(agent: Peer, session: string): void {
  describe(`${agent.name} ${agent.version}`, () => {
    const shared = connected(agent);

    test("its connection loads and reports the session's start", async () => {
      const { app, bin, connection } = shared();
      const run = new AgentRun(app, agent, bin, connection).start(app);
      closedAfterTest(agent, run);
      expect((await run.finished(app)).status).toBe("0");
      const hook = await app.events.next<{ session_id: string }>("hook", (hook) => hook.session_id === session);
      expect(hook).toMatchObject({ hook_event_name: "SessionStart", quillet_agent: agent.id });
    });
  });
}

/** Opens the agents panel from any mode and from any other panel, such as the Connect panel of a first start. */
async function openAgents(app: Quillet): Promise<void> {
  if (!(await app.page.locator(".brell.is-panel").isVisible())) await app.launchAgain("--shortcut", "togglePanel");
  await app.inMode("panel");
  const button = app.page.locator(".panel-navigation").getByRole("button", { name: "Agents", exact: true });
  if ((await button.getAttribute("aria-pressed")) !== "true") await button.click();
  await expect.poll(() => button.getAttribute("aria-pressed")).toBe("true");
}

/**
 * An agent that the island only shows, which runs its tools without asking: each of its turns is followed on its row,
 * tool by tool, to the row's end as done.
 */
export function checkShown(agent: ShownAgent): void {
  describe(`${agent.name} ${agent.version}`, () => {
    const shared = connected(agent);

    test.each(agent.turns.map((turn, index) => [index + 1, turn] as const))(
      "its row tells what each tool of turn %i does, and ends done",
      async (_, turn) => {
        const { app, bin, connection } = shared();
        const calls = (folder: string) => turn(folder).steps.map(({ call }) => call);
        const run = new AgentRun(app, agent, bin, connection, calls, { held: true });
        writeFileSync(join(run.run.folder, "notes.txt"), "one\ntwo\nthree\n");
        // No card opens the island for it.
        await openAgents(app);
        run.start(app);
        closedAfterTest(agent, run);
        const { steps, ending, writes = {} } = turn(run.run.folder);
        expect(await followTurn(app, run, { lines: steps.map(({ line }) => line), ending })).toEqual([]);
        expect((await run.finished(app)).status).toBe("0");
        expect(existsSync(run.marker)).toBe(true);
        for (const [name, text] of Object.entries(writes))
          expect(readFileSync(join(run.run.folder, name), "utf8")).toBe(text);
      },
    );
  });
}
