// From the agents' own files, status line and app server to the limits panel, through the real program.

import { symlinkSync } from "node:fs";
import { expect, test } from "vitest";
import type { SpendReport } from "../../ui/src/bridge/spend.ts";
import { startQuillet } from "./harness/index.ts";

const HOUR = 3_600_000;
const DAY = 24 * HOUR;
const KOLKATA_OFFSET = 5.5 * HOUR;

/** 40,000 output tokens of this model cost a dollar. */
function reply(id: string, at: number, dollars: number): string {
  const message = { id, model: "claude-opus-5", usage: { output_tokens: dollars * 40_000 } };
  return `${JSON.stringify({ type: "assistant", timestamp: new Date(at), sessionId: "s", cwd: "C:\\shop", message })}\n`;
}

test("the panel shows both plans, and the spend by the user's own days", async () => {
  const app = await startQuillet({ timeZone: "Asia/Kolkata" });
  const { home, page } = app;
  const now = Date.now();
  const inHours = (hours: number) => Math.round((now + hours * HOUR) / 1000);
  const midnight = now - ((now + KOLKATA_OFFSET) % DAY) - 2 * DAY;
  const dayOf = (at: number) => new Date(at + KOLKATA_OFFSET).toISOString().slice(0, 10);
  // What is dated ahead counts as today's, whenever the test runs.
  const lines = reply("a", midnight - 1, 1) + reply("b", midnight, 2) + reply("c", now + DAY, 4);
  home.write(".claude/projects/shop/s.jsonl", lines);
  home.write("elsewhere/linked.jsonl", reply("d", now + DAY, 8));
  symlinkSync(home.hostPath("elsewhere"), home.hostPath(".claude/projects/link"));

  const primary = { usedPercent: 17, resetsAt: inHours(1), windowDurationMins: 300 };
  home.write("%LOCALAPPDATA%/pnpm/codex.cmd", "@server.exe %*\r\n");
  const server = home.recorder("%LOCALAPPDATA%/pnpm/server.exe", [
    { do: "read", bytes: 157 },
    { do: "print", text: `${JSON.stringify({ id: 2, result: { rateLimits: { primary } } })}\n` },
    { do: "stay" },
  ]);

  const rate_limits = { five_hour: { used_percentage: 62, resets_at: inHours(3) } };
  await app.hook(["--statusline"], { session_id: "s", rate_limits }).finished();
  await page.getByRole("button", { name: "Claude at 62%" }).click();

  await page.getByText("Claude is full at").waitFor();
  await page.getByRole("region", { name: "Codex" }).getByText("17%").waitFor();
  expect(server.records("start")[0]?.arguments).toEqual(["app-server"]);
  await page.locator(".spend-figure", { hasText: "Today" }).getByText("$4.00").waitFor();
  const { days } = await app.call<SpendReport>("spend");
  expect(days.filter(({ usd }) => usd > 0).slice(0, 2)).toEqual([
    { day: dayOf(midnight - 1), usd: 1, tokens: 40_000 },
    { day: dayOf(midnight), usd: 2, tokens: 80_000 },
  ]);
  await app.screenshot("limits");
});
