// The page's only way to the program: calls, events and dropped files. Each subject's calls, types and events lie in
// a file of their own and are put together here.

import { type AgentEvents, agentCalls } from "./agents.ts";
import { Caller } from "./caller.ts";
import { type ClipEvents, clipCalls } from "./clips.ts";
import type { Host } from "./host.ts";
import { integrationCalls } from "./integrations.ts";
import { launcherCalls } from "./launcher.ts";
import { type PhoneEvents, phoneCalls } from "./phone.ts";
import { type ShelfEvents, shelfCalls } from "./shelf.ts";
import { type ShellEvents, shellCalls } from "./shell.ts";
import { spendCalls } from "./spend.ts";
import { type SystemEvents, systemCalls } from "./system.ts";
import { connectHost } from "./webview-host.ts";

export type * from "./agents.ts";
export type * from "./clips.ts";
export type * from "./host.ts";
export type * from "./integrations.ts";
export type * from "./launcher.ts";
export type * from "./phone.ts";
export type * from "./shelf.ts";
export type * from "./shell.ts";
export type * from "./spend.ts";
export type * from "./system.ts";

const islandApi = (call: Caller) => ({
  ...shellCalls(call),
  ...agentCalls(call),
  ...integrationCalls(call),
  ...spendCalls(call),
  ...phoneCalls(call),
  ...systemCalls(call),
  ...clipCalls(call),
  ...shelfCalls(call),
  ...launcherCalls(call),
});

/** A method for each command. Those marked "Rejects" fail with the error text; all others log it and yield null. */
export type IslandApi = ReturnType<typeof islandApi>;

/** From an event's name to its payload. */
export type IslandEvents = ShellEvents & AgentEvents & PhoneEvents & SystemEvents & ClipEvents & ShelfEvents;

export type EventName = keyof IslandEvents;

export interface Bridge {
  api: IslandApi;
  /** Registers a handler for good. What it throws or rejects with is logged and disturbs no other handler. */
  listen<Name extends EventName>(event: Name, handler: (payload: IslandEvents[Name]) => unknown): void;
  /** Puts dropped files on the shelf; "shelf-dropped" follows. */
  dropFiles(files: Iterable<File>): void;
}

/** In an ordinary browser the logged calls yield null, the others reject, and no event comes. */
export function createBridge(host: Host = connectHost()): Bridge {
  const call = new Caller(host);
  return {
    api: islandApi(call),
    listen(event, handler) {
      host.listen(event, async (payload) => {
        try {
          await handler(payload as IslandEvents[typeof event]);
        } catch (error) {
          call.logFailure(`event ${event}`, error);
        }
      });
    },
    dropFiles: (files) => host.dropFiles([...files]),
  };
}
