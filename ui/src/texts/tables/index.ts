import { agents } from "./agents.ts";
import { cards } from "./cards.ts";
import { clips } from "./clips.ts";
import { clock } from "./clock.ts";
import { connect } from "./connect.ts";
import { island } from "./island.ts";
import { launcher } from "./launcher.ts";
import { limits } from "./limits.ts";
import { phone } from "./phone.ts";
import { picture } from "./picture.ts";
import { settings } from "./settings.ts";
import { system } from "./system.ts";

/** Every subject's table. A key lives in one of them only, and any view may use it. */
export const TABLES = [
  agents,
  cards,
  clips,
  clock,
  connect,
  island,
  launcher,
  limits,
  phone,
  picture,
  settings,
  system,
] as const;

export const TEXTS = {
  ...agents,
  ...cards,
  ...clips,
  ...clock,
  ...connect,
  ...island,
  ...launcher,
  ...limits,
  ...phone,
  ...picture,
  ...settings,
  ...system,
};
