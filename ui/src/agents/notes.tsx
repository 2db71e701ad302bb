import { useLayoutEffect, useRef } from "preact/hooks";
import { type AgentSession, foldSpaces } from "../sessions/index.ts";
import { t } from "../texts/index.ts";
import { Icon, IconButton, TextField } from "../widgets/index.ts";
import type { Agents } from "./agents.tsx";

const MAX_NOTE_CHARS = 4000;

export function NoteField({ agents, session }: { agents: Agents; session: AgentSession }) {
  const input = useRef<HTMLInputElement>(null);
  // A field that was left open comes back with the panel, but does not take the keyboard unasked.
  useLayoutEffect(() => {
    if (agents.store.typing) input.current?.focus();
  }, [agents]);
  return (
    <form
      class="agents-form"
      onSubmit={(event) => {
        event.preventDefault();
        agents.addNext(session);
      }}
    >
      <div class="field">
        <Icon name="enter" size={16} />
        <TextField
          bare
          typing={agents.store}
          inputRef={input}
          label={t("nextType")}
          placeholder={t("nextType")}
          maxLength={MAX_NOTE_CHARS}
          value={agents.draft}
          onInput={(text) => agents.setDraft(text)}
          onKeyDown={({ key }) => key === "Escape" && agents.write("")}
        />
      </div>
      <button type="submit" class="pill main small" disabled={agents.draft.trim() === ""}>
        {t("nextKeep")}
      </button>
    </form>
  );
}

interface QueuedNotesProps {
  agents: Agents;
  /** The agent's own id of the session. */
  id: string;
  project: string;
  /** No Stop is to come before the user's next message, so the first note can be handed over. */
  stopped: boolean;
}

export function QueuedNotes({ agents, id, project, stopped }: QueuedNotesProps) {
  const notes = agents.nextFor(id);
  if (notes.length === 0) return null;
  return (
    <div class="agents-notes">
      {stopped && <p class="note">{t("nextStopped")}</p>}
      <ol>
        {notes.map((note, place) => {
          const sender = note.from && t("nextFrom", { v: note.from });
          return (
            <li key={note.id}>
              {place === 0 && <span class="agents-tag">{t("nextLine")}</span>}
              <span class="line" title={sender ? `${note.text}\n${sender}` : note.text}>
                {foldSpaces(note.text)}
              </span>
              {sender && (
                <span class="agents-sender" role="img" aria-label={sender} title={sender}>
                  <Icon name="phone" size={15} />
                </span>
              )}
              {stopped && place === 0 && (
                <button
                  type="button"
                  class="pill small"
                  disabled={agents.isGiving(note.id)}
                  onClick={() => agents.giveNext(note.id, project)}
                >
                  {t("nextGive")}
                </button>
              )}
              <IconButton
                icon="remove"
                size={15}
                label={t("nextRemove")}
                onClick={() => agents.store.api.nextRemove(note.id)}
              />
            </li>
          );
        })}
      </ol>
    </div>
  );
}
