import { gemini } from "./agents.ts";
import { checkShown } from "./check.ts";

checkShown(gemini);
