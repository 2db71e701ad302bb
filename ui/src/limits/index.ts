export { Limits } from "./limits.tsx";
export { type LimitWindow, liveWindow, type PlanLimits } from "./plan.ts";
