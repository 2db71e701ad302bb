import type { IslandStore } from "../store/index.ts";
import { Mascot } from "../widgets/index.ts";

/** The mascot in the island's mood, unless the user has switched it off. */
export function StoreMascot({ store, size }: { store: IslandStore; size: number }) {
  return store.settings.mascot ? <Mascot mood={store.mood} size={size} /> : null;
}
