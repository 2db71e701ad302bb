import type { ComponentChildren } from "preact";
import { clock, percent, t, weekdayClock } from "../texts/index.ts";
import { Bar, IconButton } from "../widgets/index.ts";
import { Forecast } from "./forecast.tsx";
import type { Limits } from "./limits.tsx";
import { liveWindow, type PlanLimits } from "./plan.ts";
import { SpendCard } from "./spend-card.tsx";
import "./limits.css";

export function LimitsPanel({ limits }: { limits: Limits }) {
  const { claude, codex, spend } = limits;
  const now = Date.now();
  const window = liveWindow(claude?.fiveHour, now);
  const noClaude = t(limits.store.settings.planRelayInstalled ? "noClaude" : "noClaudeRelay");
  const noCodex = t(limits.codexRunning ? "asking" : "noCodex");
  return (
    <div class="limits">
      {window && <Forecast window={window} samples={limits.samples} now={now} />}
      <PlanMeters limits={limits} name="Claude" plan={claude} emptyText={noClaude} now={now} />
      <PlanMeters limits={limits} name="Codex" plan={codex} emptyText={noCodex} now={now} />
      {spend && spend.tokensMonth > 0 && <SpendCard report={spend} />}
    </div>
  );
}

interface PlanMetersProps {
  limits: Limits;
  name: string;
  plan: PlanLimits | null;
  emptyText: string;
  now: number;
}

function PlanMeters({ limits, name, plan, emptyText, now }: PlanMetersProps) {
  const fiveHour = liveWindow(plan?.fiveHour, now);
  const week = liveWindow(plan?.week, now);
  return (
    <section class="limits-plan" aria-label={name}>
      <b class="limits-name">{name}</b>
      {!fiveHour && !week && <p class="soft limits-none">{emptyText}</p>}
      {fiveHour && (
        <LimitMeter label={t("fiveHours")} used={fiveHour.used} reset={t("resetsAt", { t: clock(fiveHour.resetsAt) })}>
          <ResetBell limits={limits} name={name} at={fiveHour.resetsAt} />
        </LimitMeter>
      )}
      {week && (
        <LimitMeter label={t("week")} used={week.used} reset={t("resetsOn", { t: weekdayClock(week.resetsAt) })} />
      )}
    </section>
  );
}

interface LimitMeterProps {
  label: string;
  used: number;
  reset: string;
  children?: ComponentChildren;
}

function LimitMeter({ label, used, reset, children }: LimitMeterProps) {
  return (
    <div class="limits-meter">
      <div class="row">
        <span>{label}</span>
        <b class="num">{percent(used)}</b>
      </div>
      <Bar used={used} />
      <div class="limits-reset">
        <span class="soft line">{reset}</span>
        {children}
      </div>
    </div>
  );
}

function ResetBell({ limits, name, at }: { limits: Limits; name: string; at: number }) {
  return (
    <IconButton
      icon="bell"
      size={16}
      class="limits-bell"
      label={t("tellReset")}
      aria-pressed={limits.clock.time.forLimit(name) !== undefined}
      onClick={() => limits.toggleResetBell(name, at)}
    />
  );
}
