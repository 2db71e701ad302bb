// Finding what nobody should see among the words that were recognised in a picture.

import type { Word } from "../bridge/index.ts";
import { type Box, union } from "./boxes.ts";

interface Pattern {
  form: RegExp;
  passes?(found: string): boolean;
}

const digitsOf = (text: string) => [...text.replace(/\D/g, "")].map(Number);

function isCardNumber(found: string): boolean {
  const digits = digitsOf(found).reverse();
  const weighed = digits.map((digit, place) => (place % 2 === 0 ? digit : digit * 2 - (digit > 4 ? 9 : 0)));
  return new Set(digits).size > 1 && weighed.reduce((sum, value) => sum + value) % 10 === 0;
}

const looksLikeKey = (found: string) =>
  /[a-z]/.test(found) && /\d/.test(found) && !/[.,;:!?]$/.test(found) && new Set(found).size >= 10;

// The recogniser puts stray blanks around punctuation, which several of these allow.
const PATTERNS: Record<string, Pattern> = {
  mailAddress: { form: /[\w.+-]+ ?@ ?[\w-]+(?: ?\. ?[\w-]+)+/g },
  webAddress: { form: /\b(?:https?:\/\/|www\.)\S+/gi },
  cardNumber: { form: /\b(?:\d[ -]?){12,18}\d\b/g, passes: isCardNumber },
  bankAccount: { form: /\b[A-Z]{2}\d{2}(?: ?[A-Z\d]{4}){3,7}(?: ?[A-Z\d]{1,4})?\b/g },
  internationalPhone: {
    form: /(?:\+|\b00)\d{1,3}[ .-]?(?:\(?\d{2,4}\)?[ .-]?){2,4}\d{2,4}\b/g,
    passes: (found) => digitsOf(found).length >= 9,
  },
  nationalPhone: { form: /\b0 ?\(?[2-5]\d{2}\)?[ .-]?\d{3}[ .-]?\d{2}[ .-]?\d{2}/g },
  northAmericanPhone: { form: /\(\d{3}\) ?\d{3}[ .-]\d{4}|\b\d{3}[.-]\d{3}[.-]\d{4}\b/g },
  apiToken: { form: /\b(?:[spr]k|gh[pous]|xox[a-z]|AKIA|AIza|glpat|npm|eyJ)[-_]?[\w-]{12,}[\w.-]*/g },
  ipAddress: {
    form: /\b\d{1,3}(?:\.\d{1,3}){3}\b/g,
    passes: (found) => found.split(".").every((group) => Number(group) < 256),
  },
  longKey: { form: /\S{20,}/g, passes: looksLikeKey },
};

/** For each word of a line, whether a pattern touches it. */
function marks(line: readonly Word[]): boolean[] {
  const text = line.map((word) => word.text).join(" ");
  const matches = Object.values(PATTERNS).flatMap(({ form, passes }) =>
    [...text.matchAll(form)].filter(([found]) => passes?.(found) ?? true),
  );
  let next = 0;
  return line.map((word) => {
    const start = next;
    const end = start + word.text.length;
    next = end + 1;
    return matches.some(({ index, 0: found }) => index < end && index + found.length > start);
  });
}

/** One box for each run of marked words. */
function runs(line: readonly Word[]): Box[] {
  const marked = marks(line);
  const boxes: Box[] = [];
  line.forEach((word, index) => {
    if (!marked[index]) return;
    const before = marked[index - 1] ? boxes.pop() : undefined;
    boxes.push(union(before ?? word, word));
  });
  return boxes;
}

/** A word's own box is tight, and would leave the tips of its letters showing. */
const widened = ({ x, y, w, h }: Box): Box => ({ x: x - 0.15 * h, y: y - 0.18 * h, w: w + 0.3 * h, h: 1.36 * h });

export function sensitiveBoxes(words: readonly Word[]): Box[] {
  const lines = new Map<number, Word[]>();
  for (const word of words) lines.set(word.line, [...(lines.get(word.line) ?? []), word]);
  return [...lines.values()].flatMap(runs).map(widened);
}
