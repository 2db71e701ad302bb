import { useMemo, useState } from "preact/hooks";
import { clock as clockTime, locale, longDate, monthYear, type TextKey, t, weekLayout } from "../texts/index.ts";
import { classes, Icon, IconButton, Segment, TextField } from "../widgets/index.ts";
import type { Entry } from "./calendar-model.ts";
import type { Clock } from "./clock.tsx";
import { dayOf, monthGrid, monthOf } from "./days.ts";
import { parseEntry } from "./parse.ts";
import "./calendar.css";

const REMINDERS: [minutes: number | null, label: TextKey][] = [
  [null, "remindNot"],
  [0, "remindAt"],
  [10, "remind10"],
  [60, "remind60"],
];

export function CalendarTab({ clock }: { clock: Clock }) {
  const entries = clock.calendar.on(clock.day);
  return (
    <div class="calendar">
      <div>
        <MonthHead clock={clock} />
        <MonthGrid clock={clock} />
      </div>
      <div class="calendar-agenda">
        <h2>{longDate(clock.day)}</h2>
        {entries.length === 0 ? (
          <p class="soft calendar-entries">{t("nothingThatDay")}</p>
        ) : (
          <ul key={clock.day} class="calendar-entries">
            {entries.map((entry) => (
              <EntryRow key={entry.id} clock={clock} entry={entry} />
            ))}
          </ul>
        )}
        <EntryForm clock={clock} />
      </div>
    </div>
  );
}

function MonthHead({ clock }: { clock: Clock }) {
  const turn = (ahead: number) => clock.turnMonth(monthOf(clock.month, ahead));
  return (
    <div class="calendar-head">
      <IconButton icon="left" label={t("previousMonth")} onClick={() => turn(-1)} />
      <button type="button" class="calendar-month" title={t("today")} onClick={() => clock.showDay(Date.now())}>
        {monthYear(clock.month)}
      </button>
      <IconButton icon="right" label={t("nextMonth")} onClick={() => turn(1)} />
    </div>
  );
}

function MonthGrid({ clock }: { clock: Clock }) {
  const month = monthOf(clock.month);
  // The panel is redrawn every second, and wording fifty dates is the costliest thing in it.
  const { names, days } = useMemo(() => {
    const { firstDay, names } = weekLayout();
    return { names, days: monthGrid(month, firstDay).map((day) => ({ day, label: longDate(day) })) };
  }, [month, locale()]);
  const today = dayOf(Date.now());
  const { busyDays } = clock.calendar;
  return (
    <div class="calendar-grid num">
      {names.map((name) => (
        <small key={name}>{name}</small>
      ))}
      {days.map(({ day, label }) => (
        <button
          key={day}
          type="button"
          class={classes(monthOf(day) !== month && "other", day === today && "today", busyDays.has(day) && "busy")}
          aria-label={label}
          aria-pressed={day === clock.day}
          aria-current={day === today ? "date" : undefined}
          onClick={() => clock.showDay(day)}
        >
          {new Date(day).getDate()}
        </button>
      ))}
    </div>
  );
}

function EntryRow({ clock, entry: { id, at, allDay, text, remind } }: { clock: Clock; entry: Entry }) {
  const remove = () => clock.withCalendar((calendar) => calendar.remove(id));
  return (
    <li class="calendar-entry">
      <span class="soft num">{allDay ? t("allDay") : clockTime(at)}</span>
      <span class="calendar-text">{text}</span>
      {remind !== null && <Icon name="bell" size={14} />}
      <IconButton icon="remove" size={15} label={t("removeClip")} onClick={remove} />
    </li>
  );
}

function EntryForm({ clock }: { clock: Clock }) {
  const [text, setText] = useState("");
  const [remind, setRemind] = useState<number | null>(10);
  const entry = parseEntry(text, clock.day);

  function submit(event: Event) {
    event.preventDefault();
    if (!entry) return;
    clock.withCalendar((calendar, now) => calendar.add(entry, remind, now));
    setText("");
    clock.store.type(false);
  }

  return (
    <form class="calendar-form" onSubmit={submit}>
      <TextField
        typing={clock.store}
        label={t("newEvent")}
        placeholder={t("newEvent")}
        maxLength={130}
        value={text}
        onInput={setText}
      />
      {text && (
        <div class="calendar-options">
          <Segment
            label={t("remindMe")}
            options={REMINDERS.map(([minutes, label]) => [minutes, t(label)] as const)}
            value={remind}
            onChange={setRemind}
          />
          <button type="submit" class="pill small main" disabled={!entry}>
            {t("addCommand")}
          </button>
        </div>
      )}
    </form>
  );
}
