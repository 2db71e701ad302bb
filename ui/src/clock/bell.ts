import { t } from "../texts/index.ts";

/** Something that fell due. */
export interface Bell {
  kind: "timer" | "alarm" | "limit" | "event";
  /** When it was due; for an event, when that begins. */
  at: number;
  /** The user's words, or the name of the plan whose limit has reset. */
  text: string;
}

export function bellTitle({ kind, text }: Bell): string {
  if (kind === "timer") return t("timeUp");
  if (kind === "limit") return t("limitReset", { name: text });
  return text || t("alarm");
}
