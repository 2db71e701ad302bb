import type { NextSession } from "../bridge/index.ts";
import {
  type AgentSession,
  type ApprovalRequest,
  agentInfo,
  folderName,
  foldSpaces,
  revealUnseen,
} from "../sessions/index.ts";
import { durationClock, spokenDuration, t } from "../texts/index.ts";
import { classes } from "../widgets/index.ts";
import type { Agents } from "./agents.tsx";
import { NoteField, QueuedNotes } from "./notes.tsx";
import { sessionLine } from "./wording.ts";

interface WhoProps {
  of: { agent: string; project: string };
  line?: string;
  lineClass?: string | false;
}

function Who({ of: { agent, project }, line, lineClass }: WhoProps) {
  const { mark, name } = agentInfo(agent);
  return (
    <>
      <span class="mark" aria-hidden="true">
        {mark}
      </span>
      <span class="agents-who">
        <span class="line agents-name">
          <b title={project}>{project}</b> <span class="soft">{name}</span>
        </span>
        {line && <span class={classes("line soft", lineClass)}>{line}</span>}
      </span>
    </>
  );
}

export function WaitingRow({ agents, request }: { agents: Agents; request: ApprovalRequest }) {
  const { id, kind, subject, arrivedAt } = request;
  const line = revealUnseen(foldSpaces(kind === "edit" ? folderName(subject) : subject));
  return (
    <div class="item tile">
      <Who of={request} line={line} lineClass={kind === "command" && "mono agents-command"} />
      <span class="soft num">{durationClock(Date.now() - arrivedAt)}</span>
      <button type="button" class="pill main small" onClick={() => agents.approvals.showRequest(id)}>
        {t("review")}
      </button>
    </div>
  );
}

export function SessionRow({ agents, session }: { agents: Agents; session: AgentSession }) {
  const { key, cwd, state, startedAt, endedAt } = session;
  const stopped = state !== "working";
  const writing = agents.writing === key;
  return (
    <div class="agents-entry">
      <div class="agents-row">
        <button
          type="button"
          class="item agents-open"
          title={t("terminal")}
          onClick={() => agents.sessions.openWindow(session)}
        >
          <Who of={session} line={revealUnseen(sessionLine(session))} lineClass={state === "error" && "agents-error"} />
          <span class="soft num">{spokenDuration((stopped ? endedAt : Date.now()) - startedAt)}</span>
        </button>
        {stopped && cwd && (
          <button type="button" class="pill small" onClick={() => agents.store.api.openFolder(cwd)}>
            {t("openFolder")}
          </button>
        )}
        {agents.takes(session) && (
          <button
            type="button"
            class="pill small"
            aria-pressed={writing}
            onClick={() => agents.write(writing ? "" : key)}
          >
            {t("nextAdd")}
          </button>
        )}
      </div>
      {writing && <NoteField agents={agents} session={session} />}
      <QueuedNotes agents={agents} id={session.id} project={session.project} stopped={stopped} />
    </div>
  );
}

/** The notes of a session that has no row of its own. */
export function LeftNotesRow({ agents, entry }: { agents: Agents; entry: NextSession }) {
  const waits = agents.sessions.requests.some(({ sessionKey }) => sessionKey.endsWith(`:${entry.session}`));
  return (
    <div class="agents-entry">
      <div class="item agents-left">
        <Who of={entry} />
      </div>
      <QueuedNotes agents={agents} id={entry.session} project={entry.project} stopped={!waits} />
    </div>
  );
}
