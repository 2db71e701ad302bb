import { GlanceLine } from "../island/index.ts";
import { clock as clockTime, t } from "../texts/index.ts";
import { type Bell, bellTitle } from "./bell.ts";
import type { Clock } from "./clock.tsx";
import { describeCountdown } from "./countdown-words.ts";

export function MissedBellLine({ clock, bell }: { clock: Clock; bell: Bell }) {
  const open = () => clock.store.openPanel("timer");
  return <GlanceLine icon="bell" text={bellTitle(bell)} aside={clockTime(bell.at)} onOpen={open} />;
}

export function CountdownLine({ clock }: { clock: Clock }) {
  const { name, left, toggleLabel } = describeCountdown(clock.time, Date.now());
  function open() {
    clock.showClock("timer");
    clock.store.openPanel("timer");
  }
  return (
    <GlanceLine icon="timer" text={t("timeLeft", { v: name, t: left })} onOpen={open}>
      <button type="button" class="pill small" onClick={() => clock.withTime((time, now) => time.toggle(now))}>
        {toggleLabel}
      </button>
    </GlanceLine>
  );
}
