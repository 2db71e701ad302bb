import "./theme/fonts.css";
import { createBridge } from "./bridge/index.ts";

await createBridge().api.boot();
