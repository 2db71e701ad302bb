// Follows one turn of a real agent on the real page, as a user who watches the agents panel would: the model holds
// its answer after each tool, the check reads the session's row while that tool is the agent's last step and then
// lets the turn go on, and once the turn's end has reached the program the agent is let go and the row is read again.
// Each card that comes up meanwhile is approved, and what it showed is kept.

import type { Locator } from "playwright-core";
import type { Quillet } from "../e2e/harness/index.ts";
import { until } from "../e2e/harness/index.ts";

/** A run whose model holds each answer that follows a tool, and whose agent stays until it is let go. */
export interface HeldRun {
  /** The run's folder's name, which its row shows as the project. */
  readonly project: string;
  /** Lets the model answer the call that carries the outcome of the n-th tool. */
  release(step: number): void;
  /** Lets the agent, and what it started, end. */
  letGo(): void;
  /** Settles once the agent has ended, or has been ended. */
  readonly ended: Promise<unknown>;
}

/** A session's row in the agents panel: the heading it is listed under, and its one line of text. */
export interface Row {
  section: string;
  line: string;
}

/**
 * What an edit's card showed: the path under each of its headings (a moved file's new one after it), the counts, its
 * rows with their signs, and whether it offered Approve.
 */
export interface ShownCard {
  paths: string[];
  counts: string;
  lines: string[];
  approvable: boolean;
}

/** How long one step may take, a card and the agent's own work included. */
const stepMs = 90_000;

const SIGNS: Record<string, string> = { same: " ", del: "-", add: "+" };

export async function shownCard(app: Quillet, card: Locator): Promise<ShownCard> {
  // Deny is on every card: once it is there, so is the rest.
  await app.button("Deny").waitFor();
  const rows = await card
    .locator(".card-change")
    .evaluateAll((changes) => changes.map((row) => [row.getAttribute("data-kind") ?? "", row.textContent ?? ""]));
  return {
    paths: await card.locator(".card-path").allTextContents(),
    counts: (await card.locator(".card-added, .card-removed").allTextContents()).join(""),
    lines: rows.map(([kind, text]) => `${SIGNS[kind ?? ""] ?? "?"}${text}`),
    approvable: await app.button("Approve").isVisible(),
  };
}

/** Approves the card on the island, or denies one that cannot be approved, and gives what it showed. */
export async function answerCard(app: Quillet): Promise<ShownCard> {
  const card = app.page.locator(".card");
  const shown = await shownCard(app, card);
  await app.button(shown.approvable ? "Approve" : "Deny").click();
  await card.waitFor({ state: "detached" });
  return shown;
}

/** The row of the project's session as the page shows it now, if the agents panel is open and lists it. */
export function shownRow(app: Quillet, project: string): Promise<Row | undefined> {
  return app.page.evaluate((project) => {
    for (const section of document.querySelectorAll(".brell.is-panel .agents-section")) {
      const heading = section.querySelector("h2")?.firstChild?.textContent ?? "";
      for (const entry of section.querySelectorAll(".agents-entry")) {
        if (entry.querySelector(`b[title="${CSS.escape(project)}"]`) === null) continue;
        return { section: heading, line: entry.querySelector(".agents-who > .soft")?.textContent ?? "" };
      }
    }
    return undefined;
  }, project);
}

/**
 * Until the project's row reads as expected. Opens the agents panel whenever the island has gone back to rest, and
 * answers each card that comes up meanwhile; gives what those cards showed.
 */
export async function rowReads(app: Quillet, project: string, expected: Row, timeoutMs = stepMs): Promise<ShownCard[]> {
  const cards: ShownCard[] = [];
  let last: Row | undefined;
  try {
    await until(
      `the row of ${project} to read ${JSON.stringify(expected)}`,
      async () => {
        if (await app.page.locator(".card").isVisible()) {
          cards.push(await answerCard(app));
          return false;
        }
        last = await shownRow(app, project);
        if (last?.section === expected.section && last.line === expected.line) return true;
        const resting = app.page.locator(".brell.is-rest, .brell.is-glance");
        if ((await resting.count()) === 0) return false;
        await app.launchAgain("--shortcut", "togglePanel");
        // The shortcut toggles: were the next look to come before the island had left its rest, it would close again.
        await resting.waitFor({ state: "detached" });
        return false;
      },
      timeoutMs,
    );
  } catch (error) {
    throw new Error(`${(error as Error).message}; it read ${JSON.stringify(last)}`);
  }
  return cards;
}

/** What a turn is to show: the row's line while each tool is the last step, then the line of the finished turn. */
export interface Turn {
  lines: string[];
  ending: string;
}

const TURN_ENDS = ["Stop", "StopFailure"];

/** Whether a hook that ends a turn in the project's folder has reached the page. */
export function turnEnded(app: Quillet, project: string): boolean {
  return app.events
    .all<{ hook_event_name?: unknown; cwd?: unknown }>("hook")
    .some(
      ({ hook_event_name, cwd }) =>
        TURN_ENDS.includes(`${hook_event_name}`) && `${cwd}`.split(/[\\/]/).findLast(Boolean) === project,
    );
}

/**
 * Follows a held run's turn to its end: the row reads each of the turn's lines while the model holds the answer that
 * follows that tool, and reads the ending under "Done" once the turn's end has reached the program and the agent has
 * been let go. Gives what the cards that came up showed, in order.
 */
export async function followTurn(app: Quillet, run: HeldRun, turn: Turn): Promise<ShownCard[]> {
  const cards: ShownCard[] = [];
  let gone = false;
  run.ended.then(() => {
    gone = true;
  });
  for (const [index, line] of turn.lines.entries()) {
    cards.push(...(await rowReads(app, run.project, { section: "Working", line })));
    run.release(index + 1);
  }
  // The agent stays until then, however late its last report comes; an agent that ends without one fails here.
  // A tool's card may come up only once its line has been read.
  const ended = () => turnEnded(app, run.project);
  await until(
    `the end of ${run.project}'s turn to reach the program`,
    async () => {
      if (await app.page.locator(".card").isVisible()) cards.push(await answerCard(app));
      return ended() || gone;
    },
    stepMs,
  );
  if (!ended()) throw new Error(`The agent of ${run.project} ended, and its turn's end never reached the island`);
  run.letGo();
  cards.push(...(await rowReads(app, run.project, { section: "Done", line: turn.ending })));
  return cards;
}
