// Runs one agent inside a network namespace of its own, where loopback is the only network: brings loopback up, starts
// the scripted model on it, runs the agent to its end and then ends whatever else is left in the namespace, such as
// the hook helpers that the agent started. Helpers that an agent does not wait for are given the time-out to end, and
// an agent whose check asks for it is kept until the check has seen the end of its turn reach the program.

import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { existsSync, openSync, readdirSync, readFileSync, readlinkSync, writeFileSync } from "node:fs";
import { startModel } from "./model.ts";
import type { Plan } from "./plan.ts";
import { driveServer } from "./server.ts";

const plan: Plan = JSON.parse(readFileSync(process.argv[2] ?? "", "utf8"));

/** Every other process in this namespace, by id, but for this one and the unshare that started it. */
function neighbours(): number[] {
  const own = readlinkSync("/proc/self/ns/net");
  return readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry) && ![process.pid, process.ppid].includes(Number(entry)))
    .filter((entry) => {
      try {
        return readlinkSync(`/proc/${entry}/ns/net`) === own;
      } catch {
        return false;
      }
    })
    .map(Number);
}

function endNeighbours(): void {
  for (const pid of neighbours()) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {}
  }
}

// Sent by unshare when the check goes first.
process.on("SIGTERM", () => {
  endNeighbours();
  process.exit(143);
});

function parentOf(pid: number): number | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  } catch {
    return undefined;
  }
}

/** Until what the agent left in the namespace has ended, or the time is up. This runner's own children are not its. */
async function leftoversEnded(deadline: number): Promise<void> {
  const leftovers = () => neighbours().filter((pid) => ![undefined, process.pid].includes(parentOf(pid)));
  while (leftovers().length > 0 && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
}

/** Until the check has seen the end of the turn reach the program, or the time is up. */
async function heldUntilTold(hold: string, deadline: number): Promise<void> {
  while (!existsSync(hold) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
}

async function main(): Promise<number> {
  const deadline = Date.now() + plan.timeoutMs;
  execFileSync("ip", ["link", "set", "lo", "up"]);
  const model = plan.script ? await startModel(plan.script, plan.port) : undefined;
  const output = openSync(plan.output, "a");
  const agent = spawn(plan.command, plan.args, {
    cwd: plan.cwd,
    env: plan.env,
    stdio: ["ignore", output, output],
  });
  const ended = once(agent, "exit").then(([code, signal]) => (code as number | null) ?? `${signal}`);
  const outcome = plan.server ? driveServer(plan.server, ended) : ended;
  const timer = setTimeout(() => agent.kill("SIGKILL"), plan.timeoutMs);
  try {
    const status = await outcome;
    // The agent's own outcome, whatever the wait below adds.
    writeFileSync(plan.status, `${status}\n`);
    if (plan.hold) await heldUntilTold(plan.hold, deadline);
    if (plan.helpersOutliveIt) await leftoversEnded(deadline);
    return 0;
  } finally {
    clearTimeout(timer);
    agent.kill("SIGKILL");
    model?.close();
    endNeighbours();
  }
}

main().then(
  (code) => process.exit(code),
  (error: Error) => {
    console.error(error.stack ?? error.message);
    endNeighbours();
    process.exit(1);
  },
);
