// The agents that Quillet knows by name, and what each can do.

export interface AgentInfo {
  name: string;
  /** Two letters that stand for the agent where there is no room for its name. */
  mark: string;
}

const KNOWN_AGENTS = new Map<string, AgentInfo>([
  ["", { name: "Claude Code", mark: "Cl" }],
  ["claude-desktop", { name: "Claude Code", mark: "Cl" }],
  ["codex", { name: "Codex", mark: "Cx" }],
  ["copilot", { name: "Copilot CLI", mark: "Co" }],
  ["gemini", { name: "Gemini CLI", mark: "Ge" }],
  ["antigravity", { name: "Antigravity", mark: "An" }],
  ["cursor", { name: "Cursor", mark: "Cu" }],
  ["opencode", { name: "OpenCode", mark: "Op" }],
  ["muse", { name: "Muse Code", mark: "Mu" }],
  ["amp", { name: "Amp", mark: "Am" }],
  ["hermes", { name: "Hermes", mark: "He" }],
]);

const ASKED_AGENTS = new Set(["", "claude-desktop", "codex", "copilot", "muse", "opencode"]);
const MAX_NAME_CHARS = 24;

export function agentInfo(agent: string): AgentInfo {
  const known = KNOWN_AGENTS.get(agent);
  if (known) return known;
  const plain = agent.replace(/[^\w -]/g, "").slice(0, MAX_NAME_CHARS) || "Agent";
  const name = plain.charAt(0).toUpperCase() + plain.slice(1);
  return { name, mark: name.slice(0, 2) };
}

/** Claude Code, in a terminal or in the desktop app. */
export const isClaude = (agent: string) => agent === "" || agent === "claude-desktop";

/** Whether the agent waits for the island's decision. `kind` is the message's `quillet_kind`. */
export const askedAgent = (agent: string, kind: unknown) =>
  ASKED_AGENTS.has(agent) || (agent === "antigravity" && kind === "agy_pre_tool");

/** Whether the agent can be handed a note when it stops. */
export const takesNotes = isClaude;
