// Reading what an agent sent. Any field may be missing or of the wrong type, and nothing here fails on that.

import { asList, type Fields } from "../store/index.ts";

/** The hook helper cuts a longer text at a character's edge and puts "…" after it. */
const CUT_AT_BYTES = 2000;

/** The first of the keys that holds a text that is not blank, or a list of texts, which is joined. */
export function firstText(fields: Fields, ...keys: string[]): string {
  for (const key of keys) {
    const value = fields[key];
    if (typeof value === "string" && value.trim()) return value;
    const words = asList(value);
    if (words.length > 0 && words.every((word) => typeof word === "string")) return words.join(" ");
  }
  return "";
}

export const foldSpaces = (text: string) => text.replace(/\s+/g, " ").trim();

/** The last component of a path. */
export const folderName = (path: string) => path.split(/[\\/]/).findLast((piece) => piece !== "") ?? "";

/** Whether the hook helper shortened this text on its way. */
export const arrivedCut = (text: string) => text.endsWith("…") && new TextEncoder().encode(text).length >= CUT_AT_BYTES;
