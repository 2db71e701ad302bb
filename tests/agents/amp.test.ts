import { amp, ampThread } from "./agents.ts";
import { checkReports } from "./check.ts";

checkReports(amp, ampThread);
