import type { TargetedKeyboardEvent } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";
import { t } from "../texts/index.ts";
import { Icon, Segment, TextField } from "../widgets/index.ts";
import { OpenWindows } from "./open-windows.tsx";
import { RESULTS_ID, Results, resultId } from "./results.tsx";
import type { Search } from "./search.tsx";
import "./search.css";

const KINDS = [
  ["all", "kindAll"],
  ["apps", "kindApps"],
  ["files", "kindFiles"],
  ["folders", "kindFolders"],
  ["images", "kindImages"],
] as const;

export function SearchPanel({ search }: { search: Search }) {
  const { store } = search;
  const field = useRef<HTMLInputElement>(null);
  const focusField = () => {
    field.current?.focus();
    // A window without the keyboard sends no focus event.
    store.type(true);
  };
  useLayoutEffect(focusField, [search.opening]);

  function goBack() {
    if (!search.text) return store.go("rest");
    search.query("");
    focusField();
  }

  const fieldKeys: Record<string, () => void> = {
    ArrowDown: () => search.move(1),
    ArrowUp: () => search.move(-1),
    Enter: () => search.open(search.rows[search.highlight]),
    Escape: goBack,
  };

  function handleFieldKey(event: TargetedKeyboardEvent<HTMLInputElement>) {
    const action = fieldKeys[event.key];
    if (!action) return;
    event.preventDefault();
    action();
  }

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: Escape is heard here for all the buttons inside.
    <div class="search" onKeyDown={({ key, target }) => key === "Escape" && target !== field.current && goBack()}>
      {/* biome-ignore lint/a11y/noLabelWithoutControl: the text field is the control. */}
      <label class="field search-field">
        <Icon name="search" size={20} />
        <TextField
          bare
          typing={store}
          inputRef={field}
          label={t("searchPc")}
          placeholder={t("searchPc")}
          value={search.text}
          aria-controls={search.rows.length > 0 ? RESULTS_ID : undefined}
          aria-activedescendant={search.rows.length > 0 ? resultId(search.highlight) : undefined}
          onInput={(text) => search.query(text)}
          onKeyDown={handleFieldKey}
        />
        <span class="search-indexing" role="status">
          {search.indexing && t("indexing")}
        </span>
      </label>
      {search.text.trim() ? (
        <>
          <Segment
            label={t("searchPc")}
            options={KINDS.map(([kind, text]) => [kind, t(text)] as const)}
            value={search.kind}
            onChange={(kind) => {
              search.query(search.text, kind);
              focusField();
            }}
          />
          <Results search={search} />
        </>
      ) : (
        <OpenWindows search={search} onClosed={focusField} />
      )}
    </div>
  );
}
