import { useRef } from "preact/hooks";
import type { WindowEntry } from "../bridge/index.ts";
import { t } from "../texts/index.ts";
import { AppIcon, Heading, IconButton, usePicture } from "../widgets/index.ts";
import type { Search } from "./search.tsx";

/** A window's picture is taken anew this often. */
const PICTURE_MS = 15_000;

interface Props {
  search: Search;
  /** A tile has gone, and with it the keyboard's focus. */
  onClosed(): void;
}

export function OpenWindows({ search, onClosed }: Props) {
  const windows = search.openWindows;
  return (
    <>
      <Heading count={search.windows && windows.length}>{t("openWindows")}</Heading>
      <ul class="search-list search-windows">
        {windows.map((entry) => (
          <WindowTile key={entry.id} search={search} entry={entry} onClosed={onClosed} />
        ))}
      </ul>
    </>
  );
}

function useWindowPicture({ pictures, store }: Search, { id, minimized }: WindowEntry): string {
  const key = minimized ? null : `window ${id} ${Math.floor(Date.now() / PICTURE_MS)}`;
  const picture = usePicture(pictures, key, () => store.api.windowPicture(id));
  // The last picture stays until the next is there, so that the tile does not blink.
  const shown = useRef("");
  shown.current = picture ?? shown.current;
  return shown.current;
}

function WindowTile({ search, entry, onClosed }: Props & { entry: WindowEntry }) {
  const picture = useWindowPicture(search, entry);
  const mark = (size: number) => <AppIcon name={entry.app} picture={entry.icon} size={size} />;
  return (
    <li class="search-window">
      <button type="button" class="search-raise" title={entry.title} onClick={() => search.showWindow(entry)}>
        <span class="search-preview">{picture ? <img class="search-picture" src={picture} alt="" /> : mark(36)}</span>
        <span class="search-title">
          {mark(16)}
          <span class="line">{entry.title}</span>
        </span>
      </button>
      <IconButton
        icon="remove"
        size={14}
        class="search-close"
        label={t("closeWindow")}
        onClick={() => {
          search.closeWindow(entry);
          onClosed();
        }}
      />
    </li>
  );
}
