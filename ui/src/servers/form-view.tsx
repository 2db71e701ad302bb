import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { folderName } from "../sessions/index.ts";
import { t } from "../texts/index.ts";
import { classes, Icon, TextField } from "../widgets/index.ts";
import type { CommandForm } from "./command-form.ts";

const MAX_COMMAND_CHARS = 400;

export function FormView({ form }: { form: CommandForm }) {
  return (
    <div class="servers-form">
      {form.folder === null ? <FolderStep form={form} /> : <CommandStep form={form} folder={form.folder} />}
    </div>
  );
}

function FolderStep({ form }: { form: CommandForm }) {
  return (
    <>
      <p class="note">{t("whichProject")}</p>
      <div class="servers-chips">
        {form.projects.map((folder) => (
          <button key={folder} type="button" class="servers-chip" title={folder} onClick={() => form.choose(folder)}>
            <span class="line">{folderName(folder)}</span>
          </button>
        ))}
        <button type="button" class="servers-chip" onClick={() => form.browse()}>
          <Icon name="folder" size={16} />
          {t("chooseFolder")}
        </button>
      </div>
    </>
  );
}

function CommandStep({ form, folder }: { form: CommandForm; folder: string }) {
  const [text, setText] = useState("");
  const field = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => field.current?.focus(), []);
  // The suggestions come later, and push the field down.
  useLayoutEffect(
    () => void field.current?.parentElement?.scrollIntoView({ block: "nearest" }),
    [form.suggestions.length],
  );

  return (
    <>
      <p class={classes("note", form.refused && "servers-refusal")} role="status">
        {form.refused ? t("commandNotSaved") : t("whichCommand", { v: folderName(folder) })}
      </p>
      <div class="servers-chips">
        {form.suggestions.map((command) => (
          <button key={command} type="button" class="servers-chip" onClick={() => form.save(command)}>
            <span class="line mono">{command}</span>
          </button>
        ))}
      </div>
      <div class="field">
        <Icon name="servers" size={16} />
        <TextField
          bare
          class="mono"
          typing={form.model.store}
          inputRef={field}
          label={t("typeCommand")}
          placeholder={t("typeCommand")}
          maxLength={MAX_COMMAND_CHARS}
          value={text}
          onInput={setText}
          onEnter={() => form.save(text)}
        />
      </div>
    </>
  );
}
