// Connecting agents: the state of their configuration files, and changes to them.

import type { Caller } from "./caller.ts";
import type { Args } from "./host.ts";

export interface HookStatus {
  installed: boolean;
  planRelayInstalled: boolean;
  settingsPath: string;
  hookPath: string;
  hookReady: boolean;
  /** Why the relay pipe could not be opened; null while it listens. */
  relayError: string | null;
  outdated: boolean;
  planRelayOutdated: boolean;
}

export interface AgentRow {
  id: string;
  name: string;
  installed: boolean;
  outdated: boolean;
  /** The agent's files, one a line. */
  path: string;
  hookReady: boolean;
  /** Its requests are answered in the island. */
  approvals: boolean;
  /** What to do after installing, translated. */
  note: string;
}

export interface ConfigPreview {
  diff: string;
  /** The backups that applying would make, one a line. */
  backup: string;
  /** The files, one a line, for "claude" and "limits". */
  settingsPath?: string;
  /** The same for every other integration. */
  path?: string;
  /** Hand it to `apply` unchanged. */
  fingerprint: string;
}

/** An integration is "claude" (Claude Code's hooks), "limits" (its status line) or the id of an `AgentRow`. */
function route(id: string, step: "preview" | "apply", args: Args): [command: string, args: Args] {
  if (id === "claude") return [`hooks_${step}`, args];
  if (id === "limits") return [`status_line_${step}`, args];
  return [`agent_hooks_${step}`, { agent: id, ...args }];
}

export const integrationCalls = (call: Caller) => ({
  hooksStatus: () => call.logged<HookStatus>("hooks_status"),
  agents: () => call.logged<AgentRow[]>("agent_hooks_list"),
  /** Rejects. */
  preview: (id: string, install: boolean) => call.raw<ConfigPreview>(...route(id, "preview", { install })),
  /** The backups that were made, one a line. Rejects. */
  apply: (id: string, install: boolean, fingerprint: string) =>
    call.raw<string>(...route(id, "apply", { install, fingerprint })),
});
