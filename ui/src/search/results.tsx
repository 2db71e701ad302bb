import { useLayoutEffect, useRef } from "preact/hooks";
import type { SearchRow } from "../bridge/index.ts";
import { t } from "../texts/index.ts";
import { AppIcon, classes, IconButton, usePicture } from "../widgets/index.ts";
import type { Search } from "./search.tsx";

export const RESULTS_ID = "search-results";
export const resultId = (index: number) => `search-result-${index}`;

const OWN_ICON = /\.(exe|lnk|url|ico|cur|ani|scr|msc|appref-ms|website)$/i;

/** Files of one type share an icon. Any folder may have its own, as Downloads does. */
function iconKey({ id, name, kind }: SearchRow): string {
  if (kind === "app" || kind === "folder" || OWN_ICON.test(name)) return `result ${id}`;
  return `type ${/\.[^.]*$/.exec(name)?.[0].toLowerCase() ?? ""}`;
}

export function Results({ search }: { search: Search }) {
  const { reply, highlight } = search;
  const list = useRef<HTMLUListElement>(null);
  useLayoutEffect(() => list.current?.children[highlight]?.scrollIntoView({ block: "nearest" }), [reply, highlight]);

  if (!reply) return null;
  if (reply.rows.length === 0)
    return <p class="empty search-nothing">{t("foundNothing", { q: search.text.trim() })}</p>;
  return (
    <ul ref={list} id={RESULTS_ID} class="search-list" tabIndex={-1}>
      {reply.rows.map((row, index) => (
        <Result key={row.id} search={search} row={row} index={index} />
      ))}
    </ul>
  );
}

function Result({ search, row, index }: { search: Search; row: SearchRow; index: number }) {
  const { api } = search.store;
  const icon = usePicture(search.pictures, iconKey(row), () => api.searchIcon(row.id));
  const current = index === search.highlight;
  return (
    <li class={classes("item search-result", current && "tile")} aria-current={current}>
      <button type="button" id={resultId(index)} class="search-open" tabIndex={-1} onClick={() => search.open(row)}>
        <AppIcon name={row.name} picture={icon} size={28} />
        <span class="search-words">
          <b class="line">{row.name}</b>
          <span class="soft line">{row.kind === "app" ? t("kindApp") : row.place}</span>
        </span>
      </button>
      {row.kind !== "app" && (
        <IconButton
          icon="folder"
          label={t("showInFolder")}
          tabIndex={current ? 0 : -1}
          onClick={() => api.searchShow(row.id)}
        />
      )}
    </li>
  );
}
