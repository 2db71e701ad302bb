import type { Agents } from "../agents/index.ts";
import type { Approvals } from "../cards/index.ts";
import type { Clock } from "../clock/index.ts";
import type { Limits } from "../limits/index.ts";
import type { Media } from "../media/index.ts";
import type { Servers } from "../servers/index.ts";
import type { Sessions } from "../sessions/index.ts";
import type { IslandStore } from "../store/index.ts";
import type { Phones } from "./phones.tsx";

/** All that phones are told about, and can act on. */
export interface Models {
  store: IslandStore;
  phones: Phones;
  sessions: Sessions;
  approvals: Approvals;
  agents: Agents;
  clock: Clock;
  limits: Limits;
  media: Media;
  servers: Servers;
}
