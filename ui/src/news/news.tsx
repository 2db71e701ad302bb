import type { Notice } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import { NewsView } from "./news-view.tsx";

const MAX_QUEUED = 5;
const SHOWN_MS = 7000;
const STALE_MS = 30_000;
const AFTER_NOTICE_MS = 500;
const AFTER_OTHER_MODE_MS = 600;

/** Other apps' notifications, shown one at a time whenever the island has nothing better to do. */
export class News {
  /** In the mode "news" the first one shows. */
  queue: Notice[] = [];

  constructor(private readonly store: IslandStore) {
    store.register({
      events: { notice: (notice) => this.arrived(notice) },
      modes: {
        news: {
          view: () => this.queue[0] && <NewsView notice={this.queue[0]} onRead={(open) => this.read(open)} />,
          key: () => this.queue[0]?.id,
          hovered: () => store.stop("news"),
          moveOn: () => this.next(),
        },
      },
      modeChanged: (mode, before) => {
        // However it left the view, a notice is not shown twice.
        if (before === "news") this.queue.shift();
        if (mode !== "rest" || this.queue.length === 0) return;
        store.afterInMode("news", before === "news" ? AFTER_NOTICE_MS : AFTER_OTHER_MODE_MS, () => this.show());
      },
    });
  }

  private arrived(notice: Notice): void {
    if (!this.store.settings.notices) return;
    this.queue = [...this.queue.filter(({ id }) => id !== notice.id), notice].slice(-MAX_QUEUED);
    this.store.remember("notice", notice.title || notice.app, notice.text);
    this.show();
    this.store.notify();
  }

  private show(): void {
    if (this.store.mode !== "rest") return;
    this.queue = this.queue.filter(({ at }) => Date.now() - at < STALE_MS);
    if (this.queue.length === 0) return;
    this.store.go("news");
    this.store.afterInMode("news", SHOWN_MS, () => this.next());
  }

  private next(): void {
    if (this.store.mode === "news") this.store.go("rest");
  }

  /** Opens the shown notice in its app, or dismisses it in Windows. */
  private read(open: boolean): void {
    const [notice] = this.queue;
    if (!notice) return;
    if (open) this.store.api.noticeOpen(notice.id);
    else this.store.api.noticeDismiss(notice.id);
    this.next();
  }
}
