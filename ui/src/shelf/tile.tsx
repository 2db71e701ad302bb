import type { ComponentChildren } from "preact";
import { useRef } from "preact/hooks";
import type { ShelfRow } from "../bridge/index.ts";
import { classes, Icon, usePicture } from "../widgets/index.ts";
import type { Shelf } from "./shelf.tsx";

const DRAG_DISTANCE_PX = 6;
const LEFT_BUTTON_HELD = 1;

/** What the sheet of a file without a thumbnail says: "PDF". */
export function extensionLabel(name: string): string {
  const dot = name.lastIndexOf(".");
  const extension = dot > 0 ? name.slice(dot + 1) : "";
  return (/^[a-z\d]{1,4}$/i.test(extension) ? extension : [...extension].slice(0, 3).join("")).toUpperCase();
}

function TilePicture({ shelf, row: { id, name, kind, size, missing } }: { shelf: Shelf; row: ShelfRow }) {
  // With the size in the key, a file that was changed gets a new thumbnail.
  const key = kind === "folder" || missing ? null : `${id} ${size} ${kind}`;
  const thumbnail = usePicture(shelf.thumbnails, key, () => shelf.store.api.shelfThumb(id));
  if (thumbnail === undefined) return null;
  if (thumbnail) return <img src={thumbnail} alt="" />;
  if (kind === "folder") return <Icon name="folder" size={44} />;
  return <span class="shelf-sheet">{extensionLabel(name)}</span>;
}

interface TileProps {
  shelf: Shelf;
  row: ShelfRow;
  title: string;
  fact: string;
  /** The button in the corner. */
  children: ComponentChildren;
}

export function Tile({ shelf, row, title, fact, children }: TileProps) {
  const pressedAt = useRef<{ x: number; y: number } | null>(null);
  const picked = shelf.picked.has(row.id);

  function press({ button, clientX: x, clientY: y }: PointerEvent) {
    pressedAt.current = button === 0 && !row.missing ? { x, y } : null;
  }

  function release() {
    pressedAt.current = null;
  }

  function move({ buttons, clientX, clientY }: PointerEvent) {
    const from = pressedAt.current;
    if (!from || !(buttons & LEFT_BUTTON_HELD)) return release();
    if (Math.hypot(clientX - from.x, clientY - from.y) < DRAG_DISTANCE_PX) return;
    release();
    shelf.dragOut(picked ? [...shelf.picked] : [row.id]);
  }

  return (
    <li class={classes("shelf-tile", row.missing && "missing")}>
      <button
        type="button"
        class="shelf-face"
        title={row.name}
        aria-pressed={picked}
        onClick={() => shelf.pick(row.id)}
        onPointerDown={press}
        onPointerMove={move}
        onPointerUp={release}
      >
        <span class="shelf-picture" aria-hidden="true">
          <TilePicture shelf={shelf} row={row} />
        </span>
        <b class="line">{title}</b>
        <span class="line shelf-fact">{fact}</span>
      </button>
      {children}
    </li>
  );
}
