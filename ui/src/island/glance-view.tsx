import type { ComponentChildren } from "preact";
import type { IslandStore } from "../store/index.ts";
import { clock, percent, t } from "../texts/index.ts";
import { Bar, Icon, type IconName } from "../widgets/index.ts";
import { StoreMascot } from "./store-mascot.tsx";
import "./glance.css";

export function GlanceView({ store }: { store: IslandStore }) {
  const used = store.fact("fiveHourUse");
  return (
    <div class="glance">
      <button type="button" class="glance-summary" onClick={() => store.openPanel("agents")}>
        <StoreMascot store={store} size={66} />
        <span class="glance-text">
          <span class="glance-status">
            <span class="soft num glance-clock">{clock(Date.now())}</span>
            <b>{status(store)}</b>
          </span>
          <span class="soft">
            {t("working", { n: store.fact("working") })}
            {used !== null && `, ${t("claudeAt", { p: percent(used) })}`}
          </span>
          {used !== null && <Bar used={used} class="glance-bar" />}
        </span>
      </button>
      {store.slot("glance.missedBell")}
      {store.slot("glance.update")}
      {store.slot("glance.countdown")}
      {store.slot("glance.music")}
    </div>
  );
}

function status(store: IslandStore): string {
  const waiting = store.fact("waiting");
  if (store.fact("paused")) return t("paused");
  if (waiting === 0) return t("nothing");
  return waiting === 1 ? t("waitingOne") : t("waitingMany", { n: waiting });
}

interface GlanceLineProps {
  icon: IconName;
  text: string;
  /** Follows the text in a softer colour. */
  detail?: string;
  /** Stands at the far end, and stays whole when the text is cut. */
  aside?: string;
  /** A click on the line itself. */
  onOpen(): void;
  /** Buttons at the line's end: `IconButton`s, or a "pill small". */
  children?: ComponentChildren;
}

/** What a feature puts into one of the glance's slots. */
export function GlanceLine({ icon, text, detail, aside, onOpen, children }: GlanceLineProps) {
  return (
    <div class="now glance-line">
      <button type="button" class="glance-open" onClick={onOpen}>
        <Icon name={icon} />
        <span class="line num">
          <b>{text}</b> {detail && <span class="glance-detail">{detail}</span>}
        </span>
        {aside && <span class="soft num glance-aside">{aside}</span>}
      </button>
      {children}
    </div>
  );
}
