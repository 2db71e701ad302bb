import { useLayoutEffect, useState } from "preact/hooks";
import type { ClipKind, ClipRow } from "../bridge/index.ts";
import { t, timeAgo } from "../texts/index.ts";
import { classes, Icon, IconButton, type IconName, usePicture } from "../widgets/index.ts";
import type { Clips } from "./clips.tsx";

const COPIED_MS = 1300;
const REVEALED_MS = 10_000;

const ICONS: Partial<Record<ClipKind, IconName>> = { text: "text", link: "link", secret: "key" };

interface ClipProps {
  model: Clips;
  clip: ClipRow;
}

export function Clip({ model, clip }: ClipProps) {
  const { api } = model.store;
  const [copied, setCopied] = usePassing<true>(COPIED_MS);
  const [revealed, setRevealed] = usePassing<string>(REVEALED_MS);
  const secret = clip.kind === "secret";
  const phone = secret || clip.kind === "picture" ? null : model.phone();
  const text = revealed ?? shownText(clip);

  const copy = async () => setCopied((await api.clipCopy(clip.id)) || null);
  const toggleReveal = async () => setRevealed(revealed === null ? await api.clipReveal(clip.id) : null);

  return (
    <li class="clip">
      <button type="button" class="item clip-copy" aria-label={t("copyClip", { v: text })} onClick={copy}>
        <Mark model={model} clip={clip} copied={copied !== null} />
        <span class="clip-words">
          <span class={classes("line clip-text", revealed !== null && "mono")}>{text}</span>
          <span class={classes("line soft", copied && "clip-copied")}>{copied ? t("copied") : facts(clip)}</span>
        </span>
      </button>
      {phone && (
        <IconButton icon="phone" label={t("sendToPhone", { v: phone.name })} onClick={() => phone.send(clip.id)} />
      )}
      {secret ? (
        <button type="button" class="pill small" onClick={toggleReveal}>
          {t(revealed === null ? "show" : "hide")}
        </button>
      ) : (
        <IconButton
          icon="pin"
          label={t(clip.pinned ? "unpin" : "pin")}
          aria-pressed={clip.pinned}
          onClick={() => api.clipPin(clip.id, !clip.pinned)}
        />
      )}
      <IconButton icon="remove" size={16} label={t("removeClip")} onClick={() => api.clipRemove(clip.id)} />
    </li>
  );
}

function Mark({ model, clip, copied }: ClipProps & { copied: boolean }) {
  const key = clip.kind === "picture" ? clip.id : null;
  const thumbnail = usePicture(model.thumbnails, key, () => model.store.api.clipThumb(clip.id));
  const icon = copied ? "check" : ICONS[clip.kind];
  return (
    <span class={`mark clip-mark-${copied ? "copied" : clip.kind}`}>
      {icon && <Icon name={icon} />}
      {!copied && thumbnail && <img src={thumbnail} alt="" draggable={false} />}
      {!copied && clip.kind === "color" && <span style={{ backgroundColor: clip.text }} />}
    </span>
  );
}

function shownText({ kind, text, width, height }: ClipRow): string {
  if (kind === "secret") return t("secretClip");
  return kind === "picture" ? t("picture", { w: width, h: height }) : text.replace(/\s+/g, " ");
}

function facts({ kind, at, app, lines }: ClipRow): string {
  return [timeAgo(at, Date.now()), app, lines > 1 && t("lines", { n: lines }), kind === "secret" && t("secretGoes")]
    .filter(Boolean)
    .join(", ");
}

/** State that falls back to null a while after it was last set. */
function usePassing<Value>(lastsMs: number): [Value | null, (value: Value | null) => void] {
  const [held, setHeld] = useState<{ value: Value } | null>(null);
  useLayoutEffect(() => {
    if (!held) return undefined;
    const timer = setTimeout(() => setHeld(null), lastsMs);
    return () => clearTimeout(timer);
  }, [held, lastsMs]);
  return [held?.value ?? null, (value) => setHeld(value === null ? null : { value })];
}
