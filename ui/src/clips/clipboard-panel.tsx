import "./clips.css";
import type { ComponentChildren } from "preact";
import type { ClipRow } from "../bridge/index.ts";
import { cutText, t } from "../texts/index.ts";
import { Heading, Icon, TextField } from "../widgets/index.ts";
import { Clip } from "./clip.tsx";
import type { Clips } from "./clips.tsx";

const MOST_QUOTED_CHARS = 60;

export function ClipboardPanel({ model }: { model: Clips }) {
  const { store, clips, query, listedFor } = model;
  const off = !store.settings.clipboard;
  const turnOn = () => store.change({ clipboard: true });
  // A search of the pins that finds nothing must not take its own field away.
  if (off && clips.length === 0 && !query && !listedFor) return <Introduction turnOn={turnOn} />;

  return (
    <>
      <SearchField model={model} />
      {clips.length === 0 && (
        <p class="empty clips-empty">
          {listedFor ? t("clipsNone", { q: cutText(listedFor, MOST_QUOTED_CHARS) }) : t("clipsEmpty")}
        </p>
      )}
      <Group model={model} title={t("pinnedClips")} clips={clips.filter((clip) => clip.pinned)} />
      <Group model={model} title={t("recentClips")} clips={clips.filter((clip) => !clip.pinned)}>
        {!query && (
          <button type="button" class="clips-link" onClick={() => store.api.clipsClear()}>
            {t("clearClips")}
          </button>
        )}
      </Group>
      {off && (
        <button type="button" class="clips-link clips-turn-on" onClick={turnOn}>
          {t("clipsOn")}
        </button>
      )}
    </>
  );
}

function Introduction({ turnOn }: { turnOn(): void }) {
  return (
    <div class="empty clips-intro">
      <span class="mark big">
        <Icon name="clipboard" size={22} />
      </span>
      <p>
        <b>{t("clipsIntro")}</b>
        {t("clipsPrivacy")}
      </p>
      <button type="button" class="pill main" onClick={turnOn}>
        {t("clipsOn")}
      </button>
    </div>
  );
}

function SearchField({ model }: { model: Clips }) {
  function clearAtEscape(event: KeyboardEvent) {
    if (event.key !== "Escape" || !model.query) return;
    event.preventDefault();
    model.search("");
  }

  return (
    <div class="field clips-search">
      <Icon name="search" size={16} />
      <TextField
        bare
        typing={model.store}
        label={t("searchClips")}
        placeholder={t("searchClips")}
        value={model.query}
        onInput={(text) => model.search(text)}
        onKeyDown={clearAtEscape}
      />
    </div>
  );
}

interface GroupProps {
  model: Clips;
  title: string;
  clips: ClipRow[];
  /** Beside the heading. */
  children?: ComponentChildren;
}

function Group({ model, title, clips, children }: GroupProps) {
  if (clips.length === 0) return null;
  return (
    <section class="clips-group" aria-label={title}>
      <div class="clips-head">
        <Heading count={clips.length}>{title}</Heading>
        {children}
      </div>
      <ul>
        {clips.map((clip) => (
          <Clip key={clip.id} model={model} clip={clip} />
        ))}
      </ul>
    </section>
  );
}
