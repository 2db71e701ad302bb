import { useLayoutEffect, useState } from "preact/hooks";
import type { ShelfRow } from "../bridge/index.ts";
import { type AgentSession, agentInfo } from "../sessions/index.ts";
import { t } from "../texts/index.ts";
import { IconButton } from "../widgets/index.ts";
import type { Shelf } from "./shelf.tsx";

function MainButton({ text, title, onClick }: { text: string; title?: string; onClick(): void }) {
  return (
    <button type="button" class="pill small main shelf-send" title={title} onClick={onClick}>
      <span class="line">{text}</span>
    </button>
  );
}

interface ChoiceProps {
  sessions: AgentSession[];
  onSend(session: AgentSession): void;
  onBack(): void;
}

function SessionChoice({ sessions, onSend, onBack }: ChoiceProps) {
  return (
    <div class="shelf-actions">
      {sessions.map((session) => (
        <MainButton
          key={session.key}
          text={session.project}
          title={agentInfo(session.agent).name}
          onClick={() => onSend(session)}
        />
      ))}
      <button type="button" class="pill small" onClick={onBack}>
        {t("back")}
      </button>
    </div>
  );
}

function Actions({ shelf, chosen, onChoose }: { shelf: Shelf; chosen: ShelfRow[]; onChoose(): void }) {
  const ids = chosen.map(({ id }) => id);
  const item = chosen.length === 1 ? chosen[0] : undefined;
  const picture = item?.kind === "picture" ? item : undefined;
  const [session, anotherSession] = shelf.recentSessions;
  return (
    <div class="shelf-actions">
      {session && !anotherSession ? (
        <MainButton
          text={t("toOne", { v: session.project })}
          title={t("toAgentNote")}
          onClick={() => shelf.sendFiles(ids, session)}
        />
      ) : (
        <MainButton text={t("toAgent")} onClick={onChoose} />
      )}
      {picture && (
        <button type="button" class="pill small" onClick={() => shelf.editPicture(picture.id)}>
          {t("editPicture")}
        </button>
      )}
      <span class="shelf-tools">
        {picture && <IconButton icon="text" label={t("copyText")} onClick={() => shelf.copyText(picture.id)} />}
        {shelf.store.slot("shelf.phone")}
        <IconButton icon="clipboard" label={t("copyFiles")} onClick={() => shelf.copyFiles(ids)} />
        {item && (
          <IconButton icon="folder" label={t("showInFolder")} onClick={() => shelf.store.api.shelfShow(item.id)} />
        )}
      </span>
    </div>
  );
}

function statusOf(shelf: Shelf, choosing: boolean): string {
  if (shelf.shelfNote) return shelf.shelfNote;
  if (choosing) return t(shelf.recentSessions.length > 0 ? "toAgentNote" : "noSessions");
  const { length } = shelf.chosen;
  return length > 1 ? t("chosen", { n: length }) : "";
}

/** What can be done with the picked items, and how the last thing went. */
export function BottomBar({ shelf }: { shelf: Shelf }) {
  const { chosen } = shelf;
  const ids = chosen.map(({ id }) => id);
  const [choosing, setChoosing] = useState(false);
  useLayoutEffect(() => setChoosing(false), [ids.join()]);

  function send(session: AgentSession) {
    setChoosing(false);
    void shelf.sendFiles(ids, session);
  }

  if (chosen.length === 0 && !shelf.shelfNote) return null;
  return (
    <div class="shelf-bar">
      <p class="note shelf-status two-lines" role="status">
        {statusOf(shelf, choosing)}
      </p>
      {chosen.length > 0 &&
        (choosing ? (
          <SessionChoice sessions={shelf.recentSessions} onSend={send} onBack={() => setChoosing(false)} />
        ) : (
          <Actions shelf={shelf} chosen={chosen} onChoose={() => setChoosing(true)} />
        ))}
    </div>
  );
}
