import { language } from "./language.ts";
import { TEXTS } from "./tables/index.ts";

export type TextKey = keyof typeof TEXTS;
export type TextValues = Readonly<Record<string, string | number | null | undefined>>;

/** The text in the current language, with its placeholders filled. One without a value is left out. */
export function t(key: TextKey, values: TextValues = {}): string {
  return TEXTS[key][language()].replace(/\{(\w+)\}/g, (_, name: string) => String(values[name] ?? ""));
}
