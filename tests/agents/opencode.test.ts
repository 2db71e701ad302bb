import { openCode } from "./agents.ts";
import { checkAgent } from "./check.ts";

checkAgent(openCode);
