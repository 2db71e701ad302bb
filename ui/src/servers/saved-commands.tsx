import { useLayoutEffect, useRef } from "preact/hooks";
import type { SavedCommand } from "../bridge/index.ts";
import { commandRisk, folderName } from "../sessions/index.ts";
import { t } from "../texts/index.ts";
import { ConfirmButton, Heading, IconButton } from "../widgets/index.ts";
import { distinctFolders } from "./folders.ts";
import { FormView } from "./form-view.tsx";
import type { Servers } from "./servers.tsx";

export function SavedCommands({ model }: { model: Servers }) {
  const { commands, form } = model;
  const manyFolders = distinctFolders(commands.map(({ folder }) => folder)).length > 1;

  // The focus goes with a closed form or a removed chip, and is picked up here.
  const toggle = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => {
    if (model.byKeyboard && document.activeElement === document.body) toggle.current?.focus();
  }, [form, commands]);

  return (
    <section class="servers-section">
      <div class="servers-head">
        <Heading count={commands.length}>{t("savedCommands")}</Heading>
        <button
          ref={toggle}
          type="button"
          class="servers-link"
          onClick={() => (form ? model.closeForm() : model.openForm())}
        >
          {t(form ? "cancel" : "addCommand")}
        </button>
      </div>
      {form && <FormView form={form} />}
      {!form && commands.length === 0 && <p class="note">{t("commandsHint")}</p>}
      <ul class="servers-chips">
        {commands.map((saved) => (
          <CommandChip key={saved.id} model={model} saved={saved} withFolder={manyFolders} />
        ))}
      </ul>
      {model.runFailed && (
        <p class="error" role="alert">
          {t("commandFailed")}
        </p>
      )}
    </section>
  );
}

function CommandChip({ model, saved, withFolder }: { model: Servers; saved: SavedCommand; withFolder: boolean }) {
  const run = () => model.runCommand(saved.id);
  const words = (
    <>
      <span class="line mono">{saved.command}</span>
      {withFolder && <span class="line servers-place">{folderName(saved.folder)}</span>}
    </>
  );
  return (
    <li class="servers-saved" title={saved.folder}>
      {commandRisk(saved.command).risk === "high" ? (
        <span class="servers-risky">
          <ConfirmButton class="servers-chip" question={t("sureRun")} onConfirm={run}>
            {words}
          </ConfirmButton>
          <span class="servers-chip servers-room">{words}</span>
        </span>
      ) : (
        <button type="button" class="servers-chip" onClick={run}>
          {words}
        </button>
      )}
      <IconButton icon="remove" size={13} label={t("removeClip")} onClick={() => model.removeCommand(saved.id)} />
    </li>
  );
}
