import type { ComponentChildren } from "preact";
import { useLayoutEffect } from "preact/hooks";
import { type TextKey, t } from "../texts/index.ts";
import { Heading } from "../widgets/index.ts";
import type { Agents } from "./agents.tsx";
import { LeftNotesRow, SessionRow, WaitingRow } from "./rows.tsx";
import "./agents.css";

const MAX_FINISHED_ROWS = 6;

export function AgentsPanel({ agents }: { agents: Agents }) {
  const { store, sessions } = agents;
  const { requests, working, finished } = sessions;
  const shown = finished.slice(0, MAX_FINISHED_ROWS);
  const rows = sessions.paused ? [] : [...working, ...shown];
  // The field of a session that is no longer listed closes too, or the island would keep the keyboard.
  const orphaned = agents.writing !== "" && !rows.some(({ key }) => key === agents.writing);
  useLayoutEffect(() => {
    if (orphaned) agents.write("");
  });
  if (sessions.paused) return <Prompt text="paused" action="resume" onAction={() => sessions.setPaused(false)} />;

  const listed = new Set(rows.map(({ id }) => id));
  const left = agents.next.filter(({ session }) => !listed.has(session));
  const empty = requests.length + working.length + finished.length + left.length === 0;

  return (
    <>
      {empty && store.settings.hooksInstalled && <Prompt text="empty" />}
      {empty && !store.settings.hooksInstalled && (
        <Prompt text="emptyConnect" action="connectAgents" onAction={() => store.openPanel("connect")} />
      )}
      <Section title="waiting" count={requests.length}>
        {requests.map((request) => (
          <WaitingRow key={request.id} agents={agents} request={request} />
        ))}
      </Section>
      <Section title="workingTitle" count={working.length}>
        {working.map((session) => (
          <SessionRow key={session.key} agents={agents} session={session} />
        ))}
      </Section>
      <Section title="doneTitle" count={finished.length}>
        {shown.map((session) => (
          <SessionRow key={session.key} agents={agents} session={session} />
        ))}
      </Section>
      <Section title="nextWaits" count={left.length}>
        {left.map((entry) => (
          <LeftNotesRow key={entry.session} agents={agents} entry={entry} />
        ))}
      </Section>
      {agents.nextNote && (
        <p class="agents-status note" role="status">
          {agents.nextNote}
        </p>
      )}
    </>
  );
}

function Prompt({ text, action, onAction }: { text: TextKey; action?: TextKey; onAction?(): void }) {
  return (
    <div class="empty">
      <p>{t(text)}</p>
      {action && (
        <button type="button" class="pill main" onClick={onAction}>
          {t(action)}
        </button>
      )}
    </div>
  );
}

function Section({ title, count, children }: { title: TextKey; count: number; children: ComponentChildren }) {
  if (count === 0) return null;
  return (
    <section class="agents-section">
      <Heading count={count} amber={title === "waiting"}>
        {t(title)}
      </Heading>
      {children}
    </section>
  );
}
