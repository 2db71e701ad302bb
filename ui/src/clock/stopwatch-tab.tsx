import { durationClock, type TextKey, t } from "../texts/index.ts";
import { Heading } from "../widgets/index.ts";
import type { Clock } from "./clock.tsx";
import { SECOND_MS } from "./days.ts";

const tenths = (ms: number) => `.${Math.floor((Math.max(0, ms) % SECOND_MS) / 100)}`;

export function StopwatchTab({ clock }: { clock: Clock }) {
  const { counting, watch } = clock.time;
  const counted = clock.time.counted(Date.now());
  const stoppedLabel: TextKey = counted > 0 ? "resume" : "startWatch";
  return (
    <>
      <div class="clock-watch">
        <b class="num" role="timer">
          {durationClock(counted)}
          {!counting && <small>{tenths(counted)}</small>}
        </b>
        <div class="clock-buttons">
          {counting && (
            <button type="button" class="pill" onClick={() => clock.withTime((time, now) => time.lap(now))}>
              {t("lap")}
            </button>
          )}
          {!counting && counted > 0 && (
            <button type="button" class="pill" onClick={() => clock.withTime((time) => time.resetWatch())}>
              {t("resetWatch")}
            </button>
          )}
          <button type="button" class="pill main" onClick={() => clock.withTime((time, now) => time.toggleWatch(now))}>
            {t(counting ? "pause" : stoppedLabel)}
          </button>
        </div>
      </div>
      {watch.laps.length > 0 ? <Laps laps={watch.laps} /> : <p class="quiet clock-hint">{t("watchHint")}</p>}
    </>
  );
}

function Laps({ laps }: { laps: number[] }) {
  const rows = laps.map((whole, index) => ({ number: index + 1, own: whole - (laps[index - 1] ?? 0), whole }));
  return (
    <>
      <Heading count={laps.length}>{t("laps")}</Heading>
      <ol class="clock-list">
        {rows.reverse().map(({ number, own, whole }) => (
          <li key={number} class="clock-lap num">
            <span class="soft">{number}</span>
            <b>{durationClock(own) + tenths(own)}</b>
            <span class="soft">{durationClock(whole)}</span>
          </li>
        ))}
      </ol>
    </>
  );
}
