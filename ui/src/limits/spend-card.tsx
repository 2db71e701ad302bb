import { useState } from "preact/hooks";
import type { SpendDay, SpendReport } from "../bridge/index.ts";
import { compactCount, money, t, weekdayClock } from "../texts/index.ts";
import { Heading } from "../widgets/index.ts";

const LISTED_SESSIONS = 12;
/** So that a day without work still shows its place. */
const LEAST_BAR_PERCENT = 3;
const LEAST_TOP_USD = 0.01;

const tokens = (count: number) => t("tokens", { n: compactCount(count) });

export function SpendCard({ report }: { report: SpendReport }) {
  const [detailed, setDetailed] = useState(false);
  return (
    <section class="spend">
      <div class="spend-head">
        <Heading>{t("spendTitle")}</Heading>
        <button type="button" class="spend-link" aria-expanded={detailed} onClick={() => setDetailed(!detailed)}>
          {t(detailed ? "less" : "details")}
        </button>
      </div>
      <div class="spend-figures">
        <Figure label={t("spendToday")} usd={report.today} note={tokens(report.tokensToday)} />
        <Figure label={t("spendMonth")} usd={report.month} note={tokens(report.tokensMonth)} />
        <Figure label={t("spendHeading")} usd={report.heading} note={t("spendAtPace")} />
      </div>
      <DayBars days={report.days} />
      {detailed && <Details report={report} />}
      <p class="note spend-note">{t("spendNote", { d: report.prices })}</p>
    </section>
  );
}

function Figure({ label, usd, note }: { label: string; usd: number; note: string }) {
  return (
    <div class="spend-figure">
      <span class="line">{label}</span>
      <b class="num">{money(usd)}</b>
      <span class="soft line">{note}</span>
    </div>
  );
}

function DayBars({ days }: { days: SpendDay[] }) {
  const top = Math.max(LEAST_TOP_USD, ...days.map(({ usd }) => usd));
  return (
    <div class="spend-days" aria-hidden="true">
      {days.map(({ day, usd }) => (
        <span key={day} class="spend-day" title={`${day}: ${money(usd)}`}>
          <span style={{ height: `${Math.max(LEAST_BAR_PERCENT, (usd / top) * 100)}%` }} />
        </span>
      ))}
    </div>
  );
}

function Details({ report: { models, sessions } }: { report: SpendReport }) {
  return (
    <>
      <Heading count={models.length}>{t("spendModels")}</Heading>
      <ul>
        {models.map((model) => (
          <li key={`${model.agent} ${model.name}`} class="spend-row">
            <b class="line" title={model.name}>
              {model.name}
            </b>
            <span class="soft num">{tokens(model.tokens)}</span>
            <span class="num spend-cost">{model.priced ? money(model.usd) : t("noPrice")}</span>
          </li>
        ))}
      </ul>
      <Heading count={sessions.length}>{t("spendSessions")}</Heading>
      <ul>
        {sessions.slice(0, LISTED_SESSIONS).map((session, index) => (
          <li key={index} class="spend-row">
            <span class="mark spend-mark">{session.agent === "codex" ? "Cx" : "Cl"}</span>
            <b class="line" title={session.project}>
              {session.project}
            </b>
            <span class="soft num">{weekdayClock(session.at)}</span>
            <span class="num spend-cost">{money(session.usd)}</span>
          </li>
        ))}
      </ul>
    </>
  );
}
