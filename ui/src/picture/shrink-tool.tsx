import { useLayoutEffect, useState } from "preact/hooks";
import type { PictureKind } from "../bridge/index.ts";
import { byteSize, percent, t } from "../texts/index.ts";
import { Segment } from "../widgets/index.ts";
import { encode, render } from "./canvas.ts";
import { SaveButton, WithPreview } from "./parts.tsx";
import type { ToolProps } from "./sitting.ts";

const QUALITIES = { best: 0.92, good: 0.8, small: 0.6 };
const FORMATS = [
  ["webp", "WebP"],
  ["jpg", "JPEG"],
  ["png", "PNG"],
] as const;

/** `result` is undefined while it is being made, and null when it could not be. */
function Saving({ result, before }: { result: Blob | null | undefined; before: number }) {
  if (!result) return <p class="picture-saving note">{t(result === null ? "shelfFailed" : "oneMoment")}</p>;
  const saved = Math.round((1 - result.size / before) * 100);
  const a = byteSize(before);
  return (
    <p class="picture-saving">
      <b class="num">{byteSize(result.size)}</b>
      <span class="note">{saved > 0 ? t("smallerBy", { p: percent(saved), a }) : t("notSmaller", { a })}</span>
    </p>
  );
}

export function ShrinkTool({ sitting, picture }: ToolProps) {
  const [format, setFormat] = useState<PictureKind>("webp");
  const [quality, setQuality] = useState<keyof typeof QUALITIES>("good");
  const [result, setResult] = useState<Blob | null>();

  useLayoutEffect(() => {
    let wanted = true;
    setResult(undefined);
    const draw = () => render(picture, picture, format);
    void encode(draw, format, QUALITIES[quality]).then((blob) => wanted && setResult(blob));
    return () => {
      wanted = false;
    };
  }, [picture, format, quality]);

  return (
    <WithPreview picture={picture}>
      <Segment label={t("format")} options={FORMATS} value={format} onChange={setFormat} />
      {format !== "png" && (
        <Segment
          label={t("quality")}
          options={[
            ["best", t("qualityBest")],
            ["good", t("qualityGood")],
            ["small", t("qualitySmall")],
          ]}
          value={quality}
          onChange={setQuality}
        />
      )}
      <Saving result={result} before={sitting.byteLength} />
      <SaveButton
        disabled={!result || sitting.busy}
        onClick={() => result && sitting.save(result, "converted", format)}
      />
      <p class="note">{t("cleanNote")}</p>
    </WithPreview>
  );
}
