import type { AgentRow, HookStatus, Settings } from "../bridge/index.ts";
import { t } from "../texts/index.ts";

/** One integration, as the panel lists it. */
export interface Row {
  id: string;
  name: string;
  on: boolean;
  outdated: boolean;
  /** What it is good for, or why it wants updating. */
  note: string;
}

/** Whether the row's button writes the integration, rather than removes it. */
export const installs = (row: Row): boolean => !row.on || row.outdated;

const row = (
  id: string,
  name: string,
  on: boolean,
  outdated: boolean,
  note: string,
  late = t("outdatedNote"),
): Row => ({
  id,
  name,
  on,
  outdated,
  note: outdated ? late : note,
});

/** Claude Code's hooks and its status line. Without a status, the settings stand in. */
export function claudeRows(status: HookStatus | null, settings: Settings, phonePaired: boolean): [Row, Row] {
  const hooks = status?.installed ?? settings.hooksInstalled;
  const relay = status?.planRelayInstalled ?? settings.planRelayInstalled;
  const late = t(phonePaired ? "phoneLonger" : "outdatedNote");
  return [
    row("claude", "Claude Code", hooks, status?.outdated ?? false, t("asksHere"), late),
    row("limits", t("claudeLimits"), relay, status?.planRelayOutdated ?? false, t("claudeLimitsNote")),
  ];
}

export const agentRow = (agent: AgentRow): Row =>
  row(agent.id, agent.name, agent.installed, agent.outdated, t(agent.approvals ? "asksHere" : "asksThere"));
