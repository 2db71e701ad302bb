import type { Language } from "./table.ts";

const LOCALES: Record<Language, string> = { en: "en-US", tr: "tr-TR" };

let current: Language = "en";

/** The language of every text and format of the page. */
export const language = (): Language => current;

export const locale = (): string => LOCALES[current];

/** Takes the setting, or the browser's first language while that is empty. All but Turkish gives English. */
export function chooseLanguage(setting: string, browserLanguages: readonly string[] = navigator.languages): Language {
  const wanted = setting || browserLanguages[0] || "en";
  current = wanted.toLowerCase().startsWith("tr") ? "tr" : "en";
  if (document.documentElement.lang !== current) document.documentElement.lang = current;
  return current;
}
