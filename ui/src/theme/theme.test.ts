import { expect, test } from "vitest";
import { ACCENT_PRESETS, contrast, isDark, mix, parseColour, readable, theme } from "./index.ts";

test.each([
  ["abc", "#aabbcc"],
  [" #14213D ", "#14213d"],
  ["", null],
  ["#abcd", null],
  ["##abc", null],
  ["12345g", null],
  ["#fff;color:red", null],
])("the colour text %j is %j", (text, colour) => {
  expect(parseColour(text)).toBe(colour);
});

test("mixing rounds, pads and clamps each channel", () => {
  expect(mix("#000000", "#ff0a01", 0.5)).toBe("#800501");
  expect(mix("#808080", "#ff0080", 2)).toBe("#ff0080");
});

test("contrast gives the published ratios, and decides where dark ends", () => {
  expect(contrast("#000000", "#ffffff")).toBeCloseTo(21);
  expect(contrast("#ffffff", "#767676")).toBeCloseTo(4.54);
  expect(contrast("#0000ff", "#ffffff")).toBeCloseTo(8.59);
  expect(["#757575", "#767676", "#14213d", "#f5ecd7"].map(isDark)).toEqual([true, false, true, false]);
});

test("a colour moves towards the ink no further than it must", () => {
  expect(readable("#767676", "#ffffff", "#000000", 4.5)).toBe("#767676");
  expect(readable("#ffffff", "#ffffff", "#000000", 4.5)).toBe("#737373");
  expect(readable("#ffffff", "#808080", "#000000", 21)).toBe("#000000");
});

test("the palette stays unless a valid colour is chosen, and an accent changes only the accent", () => {
  expect(theme(true, "", "")).toEqual({});
  expect(theme(false, "navy", "#12")).toEqual({});
  expect(theme(false, "", "8B5CF6")).toEqual({ "--acc": "#8b5cf6" });
});

test("a background of the user's own brings its tiles and inks", () => {
  expect(theme(true, "#14213d", "")).toEqual({
    "--bg": "#14213d",
    "--tile": "#29354e",
    "--tile2": "#3e4960",
    "--ink": "#ffffff",
    "--soft": "#a1a6b1",
    "--on": "#000000",
    "--acc": "#6fa4ff",
  });
  expect(theme(false, "#f5ecd7", "")).toMatchObject({ "--ink": "#0f1015", "--on": "#ffffff", "--acc": "#2563dc" });
});

test("text and accents can be read on any background", () => {
  const levels = ["00", "40", "75", "76", "c0", "ff"];
  const backgrounds = levels.flatMap((r) => levels.flatMap((g) => levels.map((b) => `#${r}${g}${b}`)));
  for (const background of backgrounds) {
    for (const accent of [...ACCENT_PRESETS, background]) {
      const look = theme(isDark(background), background, accent);
      expect(contrast(look["--ink"] ?? background, background), background).toBeGreaterThanOrEqual(4.5);
      expect(contrast(look["--acc"] ?? background, background), background).toBeGreaterThanOrEqual(3);
    }
  }
});
