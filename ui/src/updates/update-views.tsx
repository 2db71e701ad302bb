import { useLayoutEffect, useRef } from "preact/hooks";
import type { Offer } from "../bridge/index.ts";
import { GlanceLine } from "../island/index.ts";
import { FlagRow, VersionRow } from "../settings/index.ts";
import type { IslandStore } from "../store/index.ts";
import { language, t } from "../texts/index.ts";
import { classes } from "../widgets/index.ts";
import type { Updates } from "./updates.tsx";
import "./updates.css";

export function OfferLine({ store, offer }: { store: IslandStore; offer: Offer }) {
  const open = () => store.openPanel("settings");
  return <GlanceLine icon="settings" text={t("offer", { v: offer.version })} onOpen={open} />;
}

export function OfferTile({ updates, offer: { version, notes } }: { updates: Updates; offer: Offer }) {
  const tile = useRef<HTMLDivElement>(null);
  // It heads the panel, and the button that asks for it is at the very end.
  useLayoutEffect(() => void tile.current?.scrollIntoView({ block: "nearest" }), []);
  const failed = updates.updating === "failed";
  const downloading = updates.updating === "downloading";
  return (
    <div ref={tile} class="item tile update-offer">
      <div class="update-words" role="status">
        <b>{t("offer", { v: version })}</b>
        <p class={classes("note", failed && "update-failed")}>
          {failed ? t("updateFailed") : notes[language()] || notes.en}
        </p>
      </div>
      <button type="button" class="pill small main" disabled={downloading} onClick={() => updates.installUpdate()}>
        {t(downloading ? "downloading" : "update")}
      </button>
    </div>
  );
}

/** For a copy that can update itself. */
export function VersionRows({ updates }: { updates: Updates }) {
  const { store, offer, updating } = updates;
  const checking = updating === "checking";
  const remark = updating === "newest" || updating === "unreachable" ? t(updating) : undefined;
  return (
    <>
      <FlagRow store={store} flag="updates" label="updates" />
      <VersionRow version={store.version} remark={remark}>
        {!offer && (
          <button type="button" class="pill small" disabled={checking} onClick={() => updates.checkUpdate()}>
            {t(checking ? "checking" : "checkNow")}
          </button>
        )}
      </VersionRow>
    </>
  );
}
