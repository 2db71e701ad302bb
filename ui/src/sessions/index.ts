/** The agents' sessions and their pending requests, for every feature that shows or uses them. */

export { type Activity, type ActivityKind, toolLabel } from "./activity.ts";
export { type AgentInfo, agentInfo, isClaude, takesNotes } from "./agents.ts";
export { folderName, foldSpaces } from "./fields.ts";
export { changedWithContext, type DiffLine } from "./line-diff.ts";
export { relativePath } from "./paths.ts";
export { answersFit, type Question } from "./questions.ts";
export {
  type AlwaysRule,
  type ApprovalRequest,
  type ChangedFile,
  editedPath,
  permits,
  type RequestKind,
} from "./request.ts";
export { commandRisk, type RiskLevel, type RiskReason, type RiskVerdict, toolRisk } from "./risk/index.ts";
export type { AgentSession, SessionState } from "./session.ts";
export { Sessions } from "./sessions.ts";
export { askLine, revealUnseen } from "./wording.ts";
