import type { FunctionComponent } from "preact";
import { t } from "../texts/index.ts";
import { Segment } from "../widgets/index.ts";
import { AlarmTab } from "./alarm-tab.tsx";
import { CalendarTab } from "./calendar-tab.tsx";
import type { Clock, ClockTab } from "./clock.tsx";
import { StopwatchTab } from "./stopwatch-tab.tsx";
import { TimerTab } from "./timer-tab.tsx";
import "./clock.css";

const TABS: Record<ClockTab, FunctionComponent<{ clock: Clock }>> = {
  timer: TimerTab,
  stopwatch: StopwatchTab,
  alarm: AlarmTab,
  calendar: CalendarTab,
};

export function ClockPanel({ clock }: { clock: Clock }) {
  const Tab = TABS[clock.clockTab];
  return (
    <>
      <Segment
        label={t("timer")}
        class="clock-tabs"
        options={(Object.keys(TABS) as ClockTab[]).map((tab) => [tab, t(tab)] as const)}
        value={clock.clockTab}
        onChange={(tab) => clock.showClock(tab)}
      />
      <Tab clock={clock} />
    </>
  );
}
