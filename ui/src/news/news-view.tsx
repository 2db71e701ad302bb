import type { Notice } from "../bridge/index.ts";
import { t } from "../texts/index.ts";
import { AppIcon, IconButton } from "../widgets/index.ts";
import "./news.css";

interface NewsViewProps {
  notice: Notice;
  onRead(open: boolean): void;
}

export function NewsView({ notice, onRead }: NewsViewProps) {
  const { app, title, text, icon } = notice;
  return (
    <div class="news" role="status">
      <button type="button" class="news-open" onClick={() => onRead(true)}>
        <AppIcon name={app} picture={icon} size={38} />
        <span class="news-words">
          <span class="row">
            <span class="line news-title">{title || app}</span>
            {title && <span class="line soft news-app">{app}</span>}
          </span>
          <span class="soft news-text two-lines">{text}</span>
        </span>
      </button>
      <IconButton icon="remove" label={t("dismiss")} onClick={() => onRead(false)} />
    </div>
  );
}
