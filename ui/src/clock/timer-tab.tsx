import { useState } from "preact/hooks";
import { clock as clockTime, t } from "../texts/index.ts";
import { classes, TextField } from "../widgets/index.ts";
import type { Clock } from "./clock.tsx";
import { describeCountdown } from "./countdown-words.ts";
import { parseLength } from "./parse.ts";
import type { TimeModel } from "./time-model.ts";

const LENGTHS_MINUTES = [5, 15, 25, 45];
const EXTENSION_MINUTES = 5;
/** "1:40:00" needs a smaller type than "99:59" to stay inside the ring. */
const LONGEST_LARGE_TEXT = 5;

export function TimerTab({ clock }: { clock: Clock }) {
  const { time } = clock;
  const { name, left, share, toggleLabel } = describeCountdown(time, Date.now());
  return (
    <>
      <div class="clock-timer">
        <div class={classes("clock-ring", time.countdown && "set", time.running && "running")}>
          <svg viewBox="0 0 168 168" aria-hidden="true">
            <circle cx="84" cy="84" r="74" />
            {share > 0 && <circle cx="84" cy="84" r="74" pathLength="1" stroke-dasharray={`${share} 1`} />}
          </svg>
          <b class={classes("num", left.length > LONGEST_LARGE_TEXT && "long")} role="timer">
            {left}
          </b>
        </div>
        <div class="clock-timer-words">
          <b>{name}</b>
          <span class="quiet num">{state(time)}</span>
          {time.countdown && <Controls clock={clock} toggleLabel={toggleLabel} />}
        </div>
      </div>
      <Lengths clock={clock} />
    </>
  );
}

function state({ countdown, running }: TimeModel): string {
  if (!countdown) return t("timerHint");
  return running ? t("endsAt", { t: clockTime(countdown.endsAt) }) : t("timerPaused");
}

function Controls({ clock, toggleLabel }: { clock: Clock; toggleLabel: string }) {
  return (
    <div class="clock-buttons">
      <button type="button" class="pill main" onClick={() => clock.withTime((time, now) => time.toggle(now))}>
        {toggleLabel}
      </button>
      <button
        type="button"
        class="pill"
        onClick={() => clock.withTime((time, now) => time.add(EXTENSION_MINUTES, now))}
      >
        {t("moreMinutes", { n: EXTENSION_MINUTES })}
      </button>
      <button type="button" class="pill" onClick={() => clock.withTime((time) => time.cancel())}>
        {t("cancel")}
      </button>
    </div>
  );
}

function Lengths({ clock }: { clock: Clock }) {
  const [text, setText] = useState("");
  const own = parseLength(text);
  const start = (minutes: number) => clock.withTime((time, now) => time.start(minutes, now));

  function startOwn() {
    if (own === null) return;
    start(own);
    setText("");
    clock.store.type(false);
  }

  return (
    <div class="clock-lengths">
      {LENGTHS_MINUTES.map((minutes) => (
        <button key={minutes} type="button" class="pill" onClick={() => start(minutes)}>
          {t("minutes", { n: minutes })}
        </button>
      ))}
      <span title={t("ownLength")}>
        <TextField
          typing={clock.store}
          label={t("ownLength")}
          class="num"
          placeholder="1:30"
          maxLength={8}
          value={text}
          wrong={text.trim() !== "" && own === null}
          onInput={setText}
          onEnter={startOwn}
        />
      </span>
    </div>
  );
}
