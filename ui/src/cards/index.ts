export { Approvals, type Ending } from "./approvals.tsx";
