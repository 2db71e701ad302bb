import { StoreMascot } from "../island/index.ts";
import { clock as clockTime, t } from "../texts/index.ts";
import { type Bell, bellTitle } from "./bell.ts";
import type { Clock } from "./clock.tsx";
import "./bell.css";

export function BellView({ clock, bell }: { clock: Clock; bell: Bell }) {
  const snooze = clock.snoozeOf(bell);
  const title = bellTitle(bell);
  return (
    <div class="bell" role="alert">
      <StoreMascot store={clock.store} size={50} />
      <div class="bell-words">
        <b class="bell-title" title={title}>
          {title}
        </b>
        <span class="soft num">{clockTime(bell.at)}</span>
      </div>
      {snooze > 0 && (
        <button type="button" class="pill" onClick={() => clock.hush(snooze)}>
          {t("moreMinutes", { n: snooze })}
        </button>
      )}
      <button type="button" class="pill main" onClick={() => clock.hush()}>
        {t("gotIt")}
      </button>
    </div>
  );
}
