// The editor's rules. What it draws and saves is tested in a real browser: tests/e2e/picture_editor.test.ts.

import { expect, test, vi } from "vitest";
import { Sessions } from "../sessions/index.ts";
import { Shelf } from "../shelf/index.ts";
import { pass, testStore } from "../store/testing.ts";
import { afterGesture, span } from "./boxes.ts";
import { PictureEditor } from "./picture-editor.tsx";
import { sensitiveBoxes } from "./sensitive.ts";
import { proportional, scaled, stretched } from "./sizes.ts";

/** What the boxes cover of a line whose characters are each 10 pixels wide. */
function found(line: string): string[] {
  const words = [...line.matchAll(/\S+/g)].map(({ 0: text, index }) => {
    return { text, line: 0, x: index * 10, y: 0, w: text.length * 10, h: 10 };
  });
  return sensitiveBoxes(words).map(({ x, w }) => line.slice(Math.round(x / 10), Math.round((x + w) / 10)));
}

test.for([
  "ada @ example . org",
  "WWW.example.org/a",
  "4111 1111 1111 1111",
  "TR33 0006 1005 1978 6457 8413 26",
  "+90 (532) 123 45 67",
  "0 (532) 123 45 67",
  "(415) 555-0123",
  "415.555.0123",
  "AKIAABCDEFGHIJKLMNOP",
  "255.255.255.255",
  "q8Zr2mXv91LkTb7YwPc4",
])("%s is sensitive", (text) => {
  expect(found(`see ${text} here`)).toEqual([text]);
});

test.for([
  "4111 1111 1111 1112",
  "8888 8888 8888 8888",
  "+1 22 33 44",
  "256.1.1.1",
  "internationalisations",
  "a1a1a1a1a1a1a1a1a1a1a1",
  "q8Zr2mXv91LkTb7YwPc4,",
])("%s is not", (text) => {
  expect(found(`see ${text} here`)).toEqual([]);
});

test("a harmless word or another line ends a box, which is wider than its words", () => {
  expect(found("1.2.3.4 5.6.7.8 and a@b.c")).toEqual(["1.2.3.4 5.6.7.8", "a@b.c"]);
  const word = (line: number) => ({ text: "a@b.c", line, x: 100, y: 100, w: 200, h: 100 });
  const box = { x: 85, y: 82, w: 230, h: 136 };
  expect(sensitiveBoxes([word(0), word(1)])).toEqual([box, box]);
});

test("a drag adds its box within the picture, and one of a few screen pixels is a click", () => {
  const picture = { width: 4000, height: 3000 };
  const boxes = [span({ x: 500, y: 3100 }, { x: -20, y: 100 }, picture), { x: 900, y: 0, w: 50, h: 50 }];
  expect(boxes[0]).toEqual({ x: 0, y: 100, w: 500, h: 2900 });

  const start = { x: 500, y: 100 };
  expect(afterGesture(boxes, start, { ...start, w: 30, h: 300 }, 0.1)).toEqual([boxes[1]]);
  expect(afterGesture(boxes, start, { ...start, w: 50, h: 50 }, 0.1)).toHaveLength(3);
});

test("neither side of a new size leaves its limits", () => {
  const tall = { width: 100, height: 20_000 };
  expect(proportional({ width: 4000, height: 3000 }, "width", 1280)).toEqual({ width: 1280, height: 960 });
  expect(proportional(tall, "width", 12_000)).toEqual({ width: 60, height: 12_000 });
  expect(proportional(tall, "height", Number.NaN)).toEqual({ width: 1, height: 1 });
  expect(stretched(tall, "width", 49.6)).toEqual({ width: 50, height: 12_000 });
  expect(scaled(tall, 0.75)).toEqual({ width: 60, height: 12_000 });
});

test("a bitmap is released when the editor has left its picture, however late it is decoded", async () => {
  const { store, host } = testStore();
  const closed: number[] = [];
  host.replyWith("picture_bytes", ({ id }) => new ArrayBuffer(Number(id)));
  vi.stubGlobal("createImageBitmap", async ({ size }: Blob) => ({ close: () => closed.push(size) }));
  const shelf = new Shelf(store, new Sessions(store));
  const editor = new PictureEditor(store, shelf);
  await store.start();

  shelf.editPicture("1");
  shelf.editPicture("2");
  await pass();
  expect([closed, editor.sitting?.byteLength]).toEqual([[1], 2]);

  host.fail("picture_save", "no free name");
  await editor.sitting?.save(new Blob(["x"]), "converted", "png");
  expect(editor.sitting).toMatchObject({ busy: false, note: "It could not be saved beside the original." });
  store.close();
  expect(closed).toEqual([1, 2]);
});
