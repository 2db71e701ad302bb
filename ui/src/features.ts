import { Agents } from "./agents/index.ts";
import { Approvals } from "./cards/index.ts";
import { Clips } from "./clips/index.ts";
import { Clock } from "./clock/index.ts";
import { Connections } from "./connect/index.ts";
import { ComputerFigures, Devices } from "./devices/index.ts";
import { Limits } from "./limits/index.ts";
import { Media } from "./media/index.ts";
import { News } from "./news/news.tsx";
import { PhoneSide, Phones } from "./phone/index.ts";
import { PictureEditor } from "./picture/index.ts";
import { Search } from "./search/index.ts";
import { Servers } from "./servers/index.ts";
import { Sessions } from "./sessions/index.ts";
import { Preferences } from "./settings/index.ts";
import { Shelf } from "./shelf/index.ts";
import type { IslandStore } from "./store/index.ts";
import { Updates } from "./updates/index.ts";

/** Builds every feature of the page, one line each. Their hooks and duties run in this order. */
export function addFeatures(store: IslandStore): void {
  const sessions = new Sessions(store);
  const approvals = new Approvals(store, sessions);
  const agents = new Agents(store, sessions, approvals);
  new News(store);
  const clock = new Clock(store);
  const limits = new Limits(store, clock);
  const shelf = new Shelf(store, sessions);
  const editor = new PictureEditor(store, shelf);
  const figures = new ComputerFigures(store);
  const devices = new Devices(store, figures);
  const media = new Media(store);
  const clips = new Clips(store, shelf.thumbnails);
  new Search(store);
  const servers = new Servers(store, sessions, figures);
  new Preferences(store);
  new Updates(store);
  new Connections(store);
  const phones = new Phones(store);
  const models = { store, phones, sessions, approvals, agents, clock, limits, media, servers };
  new PhoneSide(models, { clips, shelf, editor, devices });
}
