import { expect, test } from "vitest";
import type { Edge, RestItem } from "../bridge/index.ts";
import { collapsedShape, hovers, placeIsland, restContents, restSize } from "./geometry.ts";

const EVERYTHING: RestItem[] = ["memory", "gpu", "time", "cpu"];

test.each<[Edge, RestItem[], boolean, number, number]>([
  ["top", ["time"], false, 176, 32],
  ["top", [], false, 96, 32],
  ["top", [], true, 176, 32],
  ["top", EVERYTHING, false, 350, 32],
  ["left", [], false, 40, 66],
  ["right", EVERYTHING, true, 40, 210],
])("at the %s with %j (counting: %s) the island rests at %i x %i", (edge, atRest, counting, width, height) => {
  expect(restSize(edge, restContents(atRest, counting, null))).toEqual({ width, height });
});

test("figures rest in a fixed order, and graphics drop out once the computer is known not to tell them", () => {
  expect(restContents(EVERYTHING, false, null).figures).toEqual(["cpu", "gpu", "memory"]);
  expect(restContents(EVERYTHING, false, { cpu: 0, gpu: null, memory: 0 }).figures).toEqual(["cpu", "memory"]);
});

test.each<[Edge, number, number, number, number, number]>([
  ["top", 380, 176, 32, 292, 0],
  ["top", 380, 175, 32, 292.5, 0],
  ["top", 380.2, 176, 32, 292, 0],
  ["top", 30, 320, 92, 22, 0],
  ["top", 750, 320, 92, 418, 0],
  ["left", 250, 40, 66, 0, 217],
  ["right", 490, 628, 388, 132, 90],
  ["right", 250, 452, 480, 308, 22],
])("at the %s, anchor %d, an island of %i x %i lies at %d, %d", (edge, anchor, width, height, x, y) => {
  expect(placeIsland(edge, anchor, { width, height })).toEqual({ x, y, width, height });
});

test("the collapsed shape grows along the edge only", () => {
  const box = { x: 100, y: 200, width: 40, height: 66 };
  expect(collapsedShape("top", box)).toEqual({ x: 90, y: 200, width: 60, height: 66 });
  expect(collapsedShape("left", box)).toEqual({ x: 100, y: 190, width: 40, height: 86 });
});

test.each([
  [96, 196, true],
  [144, 272, true],
  [95, 200, false],
  [145, 200, false],
  [100, 195, false],
  [100, 273, false],
])("a pointer at %i, %i hovers: %s", (x, y, expected) => {
  expect(hovers({ x, y }, { x: 100, y: 200, width: 40, height: 66 })).toBe(expected);
});
