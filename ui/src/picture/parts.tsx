// What the tools' views share.

import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";
import { t } from "../texts/index.ts";
import { render } from "./canvas.ts";
import { scaled, scaleToFit } from "./sizes.ts";

const PREVIEW_BOX = { width: 250, height: 190 };
const PREVIEW_DENSITY = 2;

/** A tool's controls, beside a small view of the picture. */
export function WithPreview({ picture, children }: { picture: ImageBitmap; children: ComponentChildren }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const shown = scaled(picture, scaleToFit(picture, PREVIEW_BOX));
  const pixels = scaled(shown, PREVIEW_DENSITY);
  useLayoutEffect(() => {
    canvas.current?.getContext("2d")?.drawImage(render(picture, pixels).canvas, 0, 0);
  }, [picture]);

  return (
    <div class="picture-split">
      <div class="picture-stage">
        <canvas ref={canvas} {...pixels} style={{ width: `${shown.width}px` }} />
      </div>
      <div class="picture-controls">{children}</div>
    </div>
  );
}

export function SaveButton({ disabled, onClick }: { disabled: boolean; onClick(): void }) {
  return (
    <button type="button" class="pill small main picture-save" disabled={disabled} onClick={onClick}>
      {t("savePicture")}
    </button>
  );
}
