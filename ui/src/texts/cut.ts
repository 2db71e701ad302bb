const LAST_SINGLE_UNIT = 0xffff;

/** The start of a text, with a `length` of at most `limit`. A surrogate pair that the limit would split is left out. */
export function cutText(text: string, limit: number): string {
  const splitsPair = (text.codePointAt(limit - 1) ?? 0) > LAST_SINGLE_UNIT;
  return text.slice(0, splitsPair ? limit - 1 : limit);
}
