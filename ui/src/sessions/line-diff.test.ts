import { expect, test } from "vitest";
import { changedWithContext, type DiffLine, lineDiff } from "./line-diff.ts";

test("a diff keeps common lines, deletes first, and gives up on long texts", () => {
  const signs = { same: " ", del: "-", add: "+" };
  const brief = (diff: DiffLine[]) => diff.map(({ kind, text }) => signs[kind] + text).join("");
  expect(brief(lineDiff("a\r\nb\r\n", "a\nc"))).toBe(" a-b+c");
  expect(brief(changedWithContext(lineDiff("a\nb\nc\nd\ne\nf", "a\nb\nx\nc\nd\ne")))).toBe(" b+x c e-f");
  expect(brief(lineDiff("a\n".repeat(401), "a\n".repeat(401)))).toBe("-a".repeat(401) + "+a".repeat(401));
});
