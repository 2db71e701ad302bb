export { Agents } from "./agents.tsx";
export { activityText, sessionLine } from "./wording.ts";
