import type { ShelfRow } from "../bridge/index.ts";
import { byteSize, clock, t, timeAgo } from "../texts/index.ts";
import { classes, Heading, Icon, IconButton } from "../widgets/index.ts";
import { BottomBar } from "./bottom-bar.tsx";
import type { Shelf } from "./shelf.tsx";
import { Tile } from "./tile.tsx";

function factOf({ missing, kind, size }: ShelfRow): string {
  if (missing) return t("gone");
  return kind === "folder" ? t("folder") : byteSize(size);
}

function Kept({ shelf }: { shelf: Shelf }) {
  if (shelf.files.length === 0) {
    return (
      <p class={classes("shelf-hint", shelf.shots.length === 0 && "alone")}>
        <Icon name="shelf" size={26} />
        {t("dropHere")}
      </p>
    );
  }
  return (
    <section>
      <Heading count={shelf.files.length}>{t("onShelf")}</Heading>
      <ul class="shelf-grid">
        {shelf.files.map((row) => (
          <Tile key={row.id} shelf={shelf} row={row} title={row.name} fact={factOf(row)}>
            <IconButton icon="remove" size={15} label={t("takeOff")} onClick={() => shelf.takeOff(row.id)} />
          </Tile>
        ))}
      </ul>
    </section>
  );
}

function Screenshots({ shelf }: { shelf: Shelf }) {
  if (shelf.shots.length === 0) return null;
  const now = Date.now();
  return (
    <section>
      <Heading count={shelf.shots.length}>{t("shelfShots")}</Heading>
      <ul class="shelf-grid">
        {shelf.shots.map((row) => (
          <Tile
            key={row.id}
            shelf={shelf}
            row={row}
            title={t("shotAt", { t: clock(row.at) })}
            fact={timeAgo(row.at, now)}
          >
            {!shelf.keeps(row.id) && (
              <IconButton icon="pin" size={15} label={t("keepOnShelf")} onClick={() => shelf.keep(row.id)} />
            )}
          </Tile>
        ))}
      </ul>
    </section>
  );
}

export function ShelfPanel({ shelf }: { shelf: Shelf }) {
  return (
    <>
      <Kept shelf={shelf} />
      <Screenshots shelf={shelf} />
      <BottomBar shelf={shelf} />
    </>
  );
}
