import { expect, test } from "vitest";
import { sharedQuillet } from "./harness/index.ts";

const app = sharedQuillet();

test.for([
  { args: ["--shortcut", "search"], shortcut: ["search"], tray: [] },
  { args: [], shortcut: [], tray: ["open"] },
  { args: ["--shortcut", "Search"], shortcut: [], tray: ["open"] },
  { args: ["--autostart"], shortcut: [], tray: [] },
])("a second launch with $args hands over and ends", async ({ args, shortcut, tray }) => {
  expect(await app().launchAgain(...args)).toHaveEndedWith(0);

  // Launches are heard in order, so all that the one above caused comes before this one's event.
  await app().launchAgain("--shortcut", "deny");
  await app().events.next("shortcut", (action) => action === "deny");

  expect(app().events.all("shortcut")).toEqual([...shortcut, "deny"]);
  expect(app().events.all("tray")).toEqual(tray);
  const startLines = app()
    .log()
    .match(/--- Quillet \S+ started ---/g);
  expect(startLines).toHaveLength(1);
});
