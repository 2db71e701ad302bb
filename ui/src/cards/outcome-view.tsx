import type { IslandStore } from "../store/index.ts";
import { t } from "../texts/index.ts";
import { Mascot, type Mood } from "../widgets/index.ts";

function moodOf(store: IslandStore): Mood {
  if (store.fact("waiting") > 0) return "wait";
  return store.outcome === "denied" ? "work" : "done";
}

export function OutcomeView({ store }: { store: IslandStore }) {
  return (
    <div class="outcome" role="status">
      {store.settings.mascot && <Mascot mood={moodOf(store)} size={44} />}
      <b>{t(store.outcome, { v: store.version })}</b>
    </div>
  );
}
