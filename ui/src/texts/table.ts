export type Language = "en" | "tr";

/**
 * Texts by key, each in every language. A text may hold placeholders such as "{n}". There are no plural forms: where
 * the number matters, there are two keys. Turkish suffixes depend on the word before them, so none follows a placeholder.
 */
export type TextTable = Record<string, Record<Language, string>>;

/** The web service's host. The build passes on its setting QUILLET_SERVICE_HOST. */
export const SERVICE_HOST: string = import.meta.env.VITE_SERVICE_HOST ?? "quillet.invalid";
