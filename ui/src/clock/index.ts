export type { Bell } from "./bell.ts";
export { Clock } from "./clock.tsx";
export type { Alarm, Countdown, TimeModel } from "./time-model.ts";
