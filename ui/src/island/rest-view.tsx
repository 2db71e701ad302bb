import type { FigureName } from "../store/geometry.ts";
import type { IslandStore } from "../store/index.ts";
import { clock, durationClock, percent, type TextKey, t } from "../texts/index.ts";
import { Icon } from "../widgets/index.ts";
import { StoreMascot } from "./store-mascot.tsx";
import "./rest.css";

const SECOND_MS = 1000;
const MINUTE_MS = 60_000;
const MAX_DOTS = 3;
const FIGURE_LABELS: Record<FigureName, TextKey> = { cpu: "restCpu", gpu: "restGpu", memory: "restMemory" };

export function RestView({ store }: { store: IslandStore }) {
  const { time, figures } = store.placement.restContents;
  const values = store.fact("figures");
  return (
    <button type="button" class="rest" aria-label="Quillet" onClick={() => store.openPanel("agents")}>
      <StoreMascot store={store} size={25} />
      <span class="rest-middle num">
        {time && <Time store={store} />}
        {figures.map((name) => (
          <span key={name} class="rest-figure">
            <small>{t(FIGURE_LABELS[name])}</small>
            {values ? percent(values[name] ?? 0) : "–"}
          </span>
        ))}
      </span>
      <span class="rest-mark">
        <SideMark store={store} />
      </span>
    </button>
  );
}

function Time({ store }: { store: IslandStore }) {
  const counted = countedTime(store);
  if (counted) return <span class="rest-time rest-counting">{counted}</span>;
  const [hours, minutes] = clock(Date.now()).split(":");
  return (
    <span class="rest-time rest-clock">
      <span>{hours}</span>
      <span class="rest-colon">:</span>
      <span>{minutes}</span>
    </span>
  );
}

/** A countdown shows whole minutes until its last one, so that the resting island need not wake every second. */
function countedTime(store: IslandStore): string | null {
  const left = store.fact("countdownLeft");
  if (left === null) {
    const counted = store.fact("stopwatchTime");
    return counted === null ? null : durationClock(counted);
  }
  if (left > MINUTE_MS) return t("minutes", { n: Math.ceil(left / MINUTE_MS) });
  return durationClock(Math.ceil(left / SECOND_MS) * SECOND_MS);
}

/** The one most pressing thing. */
function SideMark({ store }: { store: IslandStore }) {
  const waiting = store.fact("waiting");
  if (waiting > 0) return <span class="count amber">{waiting}</span>;
  if (store.fact("missedBell")) {
    return (
      <span class="count amber rest-sign">
        <Icon name="bell" size={14} />
      </span>
    );
  }
  if (store.justFinished) {
    return (
      <span class="count green rest-sign">
        <Icon name="check" size={14} />
      </span>
    );
  }
  const dots = Math.min(MAX_DOTS, store.fact("working"));
  return (
    <>
      {Array.from({ length: dots }, (_, index) => (
        <span key={index} class="rest-dot" />
      ))}
    </>
  );
}
