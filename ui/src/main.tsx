import "./theme/theme.css";
import { createBridge } from "./bridge/index.ts";

await createBridge().api.boot();
