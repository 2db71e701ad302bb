// What a session is doing, or did, in one line.

import type { Activity, AgentSession } from "../sessions/index.ts";
import { t } from "../texts/index.ts";

export function activityText({ kind, text }: Activity): string {
  switch (kind) {
    case "start":
      return t("started");
    case "prompt":
      return text || t("thinking");
    case "read":
      return t("reading", { v: text });
    case "edit":
      return t("editing", { v: text });
    case "search":
      return t("searching", { v: text });
    case "web":
      return t("fetching", { v: text });
    case "failed":
      return text || t("failed");
    case "answer":
      return text || t("finished");
    case "run":
    case "tool":
      return text;
  }
}

export function sessionLine({ state, files, added, removed, activity }: AgentSession): string {
  if (state === "error") return t("stopped");
  if (state !== "done" || files.size === 0) return activityText(activity);
  return `${files.size === 1 ? t("fileOne") : t("files", { n: files.size })}, +${added} −${removed}`;
}
