import { useState } from "preact/hooks";
import { type ApprovalRequest, agentInfo, askLine, permits, type RiskVerdict } from "../sessions/index.ts";
import { durationClock, t } from "../texts/index.ts";
import { classes, Icon, IconButton, Mascot, RiskMark } from "../widgets/index.ts";
import { AlwaysView } from "./always-view.tsx";
import type { Approvals } from "./approvals.tsx";
import { HoldButton, OpenWindowButton } from "./buttons.tsx";
import { ignoreRepeatedEnter, useFirstAnswer } from "./keyboard.ts";
import { QuestionCard } from "./question-card.tsx";
import { Subject } from "./subject.tsx";
import "./cards.css";

export interface CardProps {
  approvals: Approvals;
  request: ApprovalRequest;
}

export function ApprovalCard(card: CardProps) {
  const { request } = card;
  return (
    <section
      class={classes("card", request.verdict.risk === "high" && "high")}
      aria-label={askLine(request)}
      onKeyDown={ignoreRepeatedEnter}
    >
      <Header {...card} />
      {request.kind === "question" ? <QuestionCard {...card} /> : <Permission {...card} />}
    </section>
  );
}

function Header({ approvals: { store, sessions }, request }: CardProps) {
  const waiting = sessions.requests.length;
  return (
    <header class="card-head">
      {store.settings.mascot ? (
        <Mascot mood="wait" size={54} />
      ) : (
        <span class="mark big">{agentInfo(request.agent).mark}</span>
      )}
      <div class="card-who">
        <div class="card-title">
          <b title={request.project}>{request.project}</b>
          <span class="soft num">{durationClock(Date.now() - request.arrivedAt)}</span>
        </div>
        <p class="two-lines soft" title={askLine(request)}>
          {askLine(request)}
        </p>
      </div>
      {waiting > 1 && <span class="count amber">{waiting}</span>}
      <IconButton icon="fold" label={t("later")} onClick={() => store.go("rest")} />
    </header>
  );
}

function Permission(card: CardProps) {
  const { approvals, request } = card;
  const [alwaysOpen, setAlwaysOpen] = useState(false);
  if (alwaysOpen && request.always) {
    return <AlwaysView {...card} rule={request.always} onBack={() => setAlwaysOpen(false)} />;
  }
  return (
    <>
      <Subject request={request} folder={approvals.sessions.sessionOf(request).cwd} />
      {request.kind !== "plan" && <RiskRow {...request.verdict} />}
      {request.cut ? <CutButtons {...card} /> : <Buttons {...card} onAlways={() => setAlwaysOpen(true)} />}
    </>
  );
}

function RiskRow({ risk, reason }: RiskVerdict) {
  return (
    <p class="card-risk" data-risk={risk}>
      <RiskMark risk={risk} />
      <b>{t(risk)}</b>
      <span>{t(reason)}</span>
    </p>
  );
}

function CutButtons(card: CardProps) {
  const { approvals, request } = card;
  const row = useFirstAnswer<HTMLDivElement>(approvals.ready);
  return (
    <>
      <p class="note">{t(request.unclear ? "unclear" : "tooLong")}</p>
      <div ref={row} class="card-buttons">
        <button type="button" class="pill red" disabled={!approvals.ready} onClick={() => approvals.deny(request.id)}>
          {t("deny")}
        </button>
        <OpenWindowButton {...card} class="main grow" />
      </div>
    </>
  );
}

function Buttons({ approvals, request, onAlways }: CardProps & { onAlways(): void }) {
  const disabled = !approvals.ready;
  const high = request.verdict.risk === "high";
  const plan = request.kind === "plan";
  const approve = () => approvals.approve(request.id);
  const row = useFirstAnswer<HTMLDivElement>(approvals.ready);
  return (
    <div ref={row} class="card-buttons">
      <button
        type="button"
        class={classes("pill", high ? "main grow" : "red")}
        title="Ctrl+Shift+Backspace"
        disabled={disabled}
        onClick={() => approvals.deny(request.id)}
      >
        {t(plan ? "keepPlanning" : "deny")}
        <Icon name="back" />
      </button>
      {permits(request, "always") && (
        <button type="button" class="pill" disabled={disabled} onClick={onAlways}>
          {t("always")}
        </button>
      )}
      {high ? (
        <HoldButton disabled={disabled} onHeld={approve} />
      ) : (
        <button type="button" class="pill main grow" title="Ctrl+Shift+Enter" disabled={disabled} onClick={approve}>
          {t(plan ? "approvePlan" : "approve")}
          <Icon name="enter" />
        </button>
      )}
    </div>
  );
}
