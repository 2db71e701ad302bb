import { claudeCode } from "./agents.ts";
import { checkAgent } from "./check.ts";

checkAgent(claudeCode);
