import type { NewsKind } from "../../bridge/index.ts";
import type { Happening } from "../../store/index.ts";
import { cutText, language, percent, t } from "../../texts/index.ts";
import type { Models } from "../models.ts";
import { currentPlans } from "../overview.ts";

const DONE_CHARS = 200;
const NOTICE_CHARS = 400;
const TAG_CHARS = 80;
const NEARLY_USED_UP_PERCENT = 90;

/** Notifications of finished work, of the computer's own notices and of a plan that is nearly used up. */
export class PhoneNews {
  /** For each plan, the reset time of the window that was last reported. */
  private readonly nearly = new Map<string, number>();

  constructor(private readonly models: Models) {
    models.store.register({ remembered: (happening) => this.remembered(happening) });
    models.limits.watchLimits = () => this.watchLimits();
  }

  private remembered({ kind, text, more }: Happening): void {
    if (kind === "done") this.newsFor("done", text, cutText(more, DONE_CHARS) || t("finished"));
    if (kind === "notice") this.newsFor("notices", text, cutText(more, NOTICE_CHARS));
  }

  private watchLimits(): void {
    for (const { name, five } of currentPlans(this.models.limits, Date.now())) {
      if (!five || five.used < NEARLY_USED_UP_PERCENT || this.nearly.get(name) === five.resetsAt) continue;
      this.nearly.set(name, five.resetsAt);
      this.newsFor("limits", name, t("phoneLimit", { p: percent(five.used) }));
    }
  }

  private newsFor(kind: NewsKind, title: string, body: string): void {
    const { store, phones } = this.models;
    if (!phones.phones.some(({ app, push, wants }) => app && push && wants[kind])) return;
    store.api.phoneNews(kind, { title, body, tag: cutText(`${kind}-${title}`, TAG_CHARS), lang: language() });
  }
}
