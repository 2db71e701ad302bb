import { useState } from "preact/hooks";
import { clock as clockTime, spokenDuration, t } from "../texts/index.ts";
import { Heading, Icon, Segment, SettingRow, TextField } from "../widgets/index.ts";
import type { Clock } from "./clock.tsx";
import { MINUTE_MS, roundUp } from "./days.ts";
import { nextClockTime } from "./parse.ts";
import { type Alarm, SNOOZE_MINUTES } from "./time-model.ts";

export function AlarmTab({ clock }: { clock: Clock }) {
  const { alarms, snooze } = clock.time;
  const chooseSnooze = (minutes: number) =>
    clock.withTime((time) => {
      time.snooze = minutes;
    });
  return (
    <>
      <AlarmForm clock={clock} />
      {alarms.length > 0 ? <AlarmList clock={clock} /> : <Icon name="bell" size={64} class="clock-no-alarms" />}
      <SettingRow label={t("snoozeFor")} class="clock-snooze">
        <Segment
          label={t("snoozeFor")}
          options={SNOOZE_MINUTES.map((minutes) => [minutes, t("minutes", { n: minutes })] as const)}
          value={snooze}
          onChange={chooseSnooze}
        />
      </SettingRow>
    </>
  );
}

function AlarmForm({ clock }: { clock: Clock }) {
  const [when, setWhen] = useState("");
  const [text, setText] = useState("");

  function submit(event: Event) {
    event.preventDefault();
    const at = nextClockTime(when, Date.now());
    if (at === null) return;
    clock.withTime((time) => time.setAlarm(at, text.trim()));
    setWhen("");
    setText("");
    clock.store.type(false);
  }

  return (
    <form class="clock-alarm-form" onSubmit={submit}>
      <TextField
        typing={clock.store}
        label={t("alarmTime")}
        class="num"
        placeholder="16:10"
        maxLength={5}
        value={when}
        onInput={setWhen}
      />
      <TextField
        typing={clock.store}
        label={t("alarmText")}
        placeholder={t("alarmText")}
        maxLength={60}
        value={text}
        onInput={setText}
      />
      <button type="submit" class="pill main" disabled={nextClockTime(when, Date.now()) === null}>
        {t("setAlarm")}
      </button>
    </form>
  );
}

function AlarmList({ clock }: { clock: Clock }) {
  const { alarms } = clock.time;
  return (
    <>
      <Heading count={alarms.length}>{t("alarms")}</Heading>
      <ul class="clock-list">
        {alarms.map((alarm) => (
          <AlarmRow key={alarm.id} clock={clock} alarm={alarm} />
        ))}
      </ul>
    </>
  );
}

function AlarmRow({ clock, alarm: { id, at, text, limit } }: { clock: Clock; alarm: Alarm }) {
  const words = limit ? t("limitResets", { name: limit }) : text;
  const wait = spokenDuration(roundUp(at - Date.now(), MINUTE_MS));
  return (
    <li class="item clock-alarm">
      <span class="mark">
        <Icon name={limit ? "limits" : "bell"} />
      </span>
      <span class="clock-alarm-words">
        <b class="line num">{words ? `${clockTime(at)}, ${words}` : clockTime(at)}</b>
        <span class="line soft">{limit ? t("fromLimits") : t("fromNow", { d: wait })}</span>
      </span>
      <button type="button" class="pill small" onClick={() => clock.withTime((time) => time.removeAlarm(id))}>
        {t("turnOffAlarm")}
      </button>
    </li>
  );
}
