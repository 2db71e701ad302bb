import { copilot } from "./agents.ts";
import { checkAgent } from "./check.ts";

checkAgent(copilot);
