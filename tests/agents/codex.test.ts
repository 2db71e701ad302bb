import { codex } from "./agents.ts";
import { checkAgent } from "./check.ts";

checkAgent(codex);
