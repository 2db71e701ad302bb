// The page's side of the command table: each of its methods sends a command that the program has, with the very keys
// that the program takes. The program's side is shown by command_arguments.test.ts against the same table.

import { expect, test } from "vitest";
import type { Args, Bytes, Host } from "../../ui/src/bridge/host.ts";
import { createBridge, type IslandApi } from "../../ui/src/bridge/index.ts";
import { COMMANDS } from "./command_table.ts";

/** Commands for other callers than the page. */
const NOT_FOR_THE_PAGE = [
  "agent_hooks_status",
  "agy_approvals_set_enabled",
  "agy_approvals_status",
  "launch_session",
  "open_file_in_vscode",
  "quit_app",
  "shortcuts_suspend",
];

/** The two commands that take bytes get their arguments as headers. */
const HEADERS: Record<string, string[]> = {
  picture_save: ["x-id", "x-what", "x-kind"],
  phone_file_part: ["x-token"],
};

/** Any argument at all: every property it is asked for exists, and it has none of its own to spread. */
const anything: unknown = new Proxy(
  {},
  {
    get: (_target, key) => (key === Symbol.toPrimitive ? () => "x" : anything),
    ownKeys: () => [],
  },
);

interface Sent {
  command: string;
  keys: string[];
}

/** Calls every method of the page's bridge, and the two that choose a command by their first argument once per choice. */
function everyCall(): Sent[] {
  const sent: Sent[] = [];
  const record = (command: string, args: Args) => {
    sent.push({ command, keys: Object.keys(args) });
    return new Promise<never>(() => {});
  };
  const host: Host = {
    call: record,
    download: record,
    upload: (command: string, headers: Record<string, string>, _bytes: Bytes) => record(command, headers),
    listen() {},
    dropFiles() {},
  };
  const api: IslandApi = createBridge(host).api;
  for (const method of Object.values(api) as ((...args: unknown[]) => unknown)[]) {
    method(anything, anything, anything, anything);
  }
  for (const integration of ["claude", "limits"]) {
    void api.preview(integration, true);
    void api.apply(integration, true, "fingerprint");
  }
  return sent;
}

test("the page sends each command with the keys that the program takes", () => {
  const sent = everyCall();

  for (const { command, keys } of sent) {
    const parameters = COMMANDS[command];
    expect(parameters, command).toBeDefined();
    const expected = HEADERS[command] ?? Object.keys(parameters ?? {});
    const optional = Object.entries(parameters ?? {}).filter(([, kind]) => kind.isOptional);
    // Only optional keys may be left out, where the page spreads a change that holds some of them.
    const wanted = expected.filter((key) => keys.includes(key) || !optional.some(([name]) => name === key));
    expect(keys.sort(), command).toEqual(wanted.sort());
  }
});

test("the page calls every command but those meant for other callers", () => {
  const called = new Set(everyCall().map(({ command }) => command));

  expect([...called, ...NOT_FOR_THE_PAGE].sort()).toEqual(Object.keys(COMMANDS).sort());
});
