import type { TargetedPointerEvent } from "preact";
import { useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { t } from "../texts/index.ts";
import { Segment } from "../widgets/index.ts";
import { afterGesture, type Box, type Point, span, touched } from "./boxes.ts";
import { type CoverMode, covered, encode } from "./canvas.ts";
import { SaveButton } from "./parts.tsx";
import { sensitiveBoxes } from "./sensitive.ts";
import type { ToolProps } from "./sitting.ts";
import { scaled, scaleToFit } from "./sizes.ts";

const STAGE_BOX = { width: 544, height: 222 };
const DRAWING_COLOUR = "rgba(37, 99, 220, 0.35)";

type CanvasEvent = TargetedPointerEvent<HTMLCanvasElement>;

interface StageProps {
  picture: ImageBitmap;
  boxes: Box[];
  mode: CoverMode;
  onChange(boxes: Box[]): void;
}

function Stage({ picture, boxes, mode, onChange }: StageProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const start = useRef<Point | null>(null);
  const [drawing, setDrawing] = useState<Box | null>(null);
  const scale = scaleToFit(picture, STAGE_BOX);
  const shown = scaled(picture, scale);
  const pixels = scaled(shown, devicePixelRatio);
  const still = useMemo(() => covered(picture, pixels, boxes, mode).canvas, [picture, pixels.width, boxes, mode]);

  useLayoutEffect(() => {
    const context = canvas.current?.getContext("2d");
    if (!context) return;
    context.reset();
    context.drawImage(still, 0, 0);
    if (!drawing) return;
    const { x, y, w, h } = touched(drawing, pixels, pixels.width / picture.width);
    context.fillStyle = DRAWING_COLOUR;
    context.fillRect(x, y, w, h);
  }, [still, drawing]);

  function pointOf({ currentTarget, clientX, clientY }: CanvasEvent): Point {
    const { left, top, width, height } = currentTarget.getBoundingClientRect();
    return { x: ((clientX - left) / width) * picture.width, y: ((clientY - top) / height) * picture.height };
  }

  function press(event: CanvasEvent) {
    if (event.button !== 0) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    start.current = pointOf(event);
  }

  function cancel() {
    start.current = null;
    setDrawing(null);
  }

  function release(event: CanvasEvent) {
    const from = start.current;
    cancel();
    if (from) onChange(afterGesture(boxes, from, span(from, pointOf(event), picture), scale));
  }

  return (
    <div class="picture-stage">
      <canvas
        ref={canvas}
        class="picture-canvas"
        {...pixels}
        style={{ width: `${shown.width}px` }}
        onPointerDown={press}
        onPointerMove={(event) => start.current && setDrawing(span(start.current, pointOf(event), picture))}
        onPointerUp={release}
        onPointerCancel={cancel}
      />
    </div>
  );
}

export function HideTool({ sitting, picture }: ToolProps) {
  const [boxes, setBoxes] = useState<Box[]>([]);
  const [mode, setMode] = useState<CoverMode>("bar");
  // Recognition takes a while, and the user may have turned to another tool by its end.
  const shown = useRef(true);
  useLayoutEffect(
    () => () => {
      shown.current = false;
    },
    [],
  );

  async function findSensitive() {
    sitting.say(t("readingText"));
    const words = await sitting.store.api.pictureWords(sitting.id);
    if (!shown.current) return;
    if (!words) return sitting.say(t("textLanguage"));
    const found = sensitiveBoxes(words);
    setBoxes((drawn) => [...drawn, ...found]);
    sitting.say(found.length > 0 ? t("foundSensitive", { n: found.length }) : t("foundNoSensitive"));
  }

  function save() {
    const encoded = encode(() => covered(picture, picture, boxes, mode), "png");
    void sitting.save(encoded, "redacted", "png");
  }

  return (
    <>
      <Stage picture={picture} boxes={boxes} mode={mode} onChange={setBoxes} />
      <div class="picture-row">
        <Segment
          label={t("toolHide")}
          options={[
            ["bar", t("hideBar")],
            ["blur", t("hideBlur")],
          ]}
          value={mode}
          onChange={setMode}
        />
        <button type="button" class="pill small" onClick={findSensitive}>
          {t("findSensitive")}
        </button>
        <SaveButton disabled={boxes.length === 0 || sitting.busy} onClick={save} />
      </div>
      {/* A note takes the hint's line: the panel has room for one of them only. */}
      {boxes.length === 0 && !sitting.note && <p class="note picture-hint">{t("hideHint")}</p>}
    </>
  );
}
