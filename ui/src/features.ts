import { News } from "./news/news.tsx";
import type { IslandStore } from "./store/index.ts";

/** Builds every feature of the page, one line each. Their hooks and duties run in this order. */
export function addFeatures(store: IslandStore): void {
  new News(store);
}
