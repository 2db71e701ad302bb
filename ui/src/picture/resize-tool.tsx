import { useState } from "preact/hooks";
import { percent, t } from "../texts/index.ts";
import { SettingRow, Switch, TextField } from "../widgets/index.ts";
import { encode, render } from "./canvas.ts";
import { SaveButton, WithPreview } from "./parts.tsx";
import type { Sitting, ToolProps } from "./sitting.ts";
import { proportional, type Side, type Size, scaled, stretched } from "./sizes.ts";

const PERCENTAGES = [75, 50, 25];
const COMMON_WIDTHS = [1920, 1280];

function presets(picture: Size): [text: string, size: Size][] {
  const smaller = COMMON_WIDTHS.filter((width) => width < picture.width);
  return [
    ...PERCENTAGES.map((share): [string, Size] => [percent(share), scaled(picture, share / 100)]),
    ...smaller.map((width): [string, Size] => [String(width), proportional(picture, "width", width)]),
  ];
}

interface SideFieldProps {
  sitting: Sitting;
  side: Side;
  length: number;
  onChange(length: number): void;
}

function SideField({ sitting, side, length, onChange }: SideFieldProps) {
  // An emptied field counts as 1, but showing that would put a digit before the number that is about to be typed.
  const [typed, setTyped] = useState<{ text: string } | null>(null);
  return (
    <SettingRow label={t(side)}>
      <TextField
        class="num"
        inputMode="numeric"
        typing={sitting.store}
        label={t(side)}
        value={typed?.text === "" ? "" : String(length)}
        onInput={(text) => {
          setTyped({ text });
          onChange(Number(text));
        }}
        onBlur={() => setTyped(null)}
      />
    </SettingRow>
  );
}

export function ResizeTool({ sitting, picture }: ToolProps) {
  const [size, setSize] = useState<Size>({ width: picture.width, height: picture.height });
  const [keep, setKeep] = useState(true);
  const unchanged = size.width === picture.width && size.height === picture.height;

  function keepProportions(on: boolean) {
    setKeep(on);
    if (on) setSize(proportional(picture, "width", size.width));
  }

  function save() {
    const encoded = encode(() => render(picture, size), "png");
    void sitting.save(encoded, `${size.width}x${size.height}`, "png");
  }

  return (
    <WithPreview picture={picture}>
      <div>
        {(["width", "height"] as const).map((side) => (
          <SideField
            key={side}
            sitting={sitting}
            side={side}
            length={size[side]}
            onChange={(length) => setSize(keep ? proportional(picture, side, length) : stretched(size, side, length))}
          />
        ))}
        <SettingRow label={t("keepProportions")}>
          <Switch label={t("keepProportions")} on={keep} onChange={keepProportions} />
        </SettingRow>
      </div>
      <div class="picture-presets">
        {presets(picture).map(([text, preset]) => (
          <button key={text} type="button" class="pill small grow" onClick={() => setSize(preset)}>
            {text}
          </button>
        ))}
      </div>
      <SaveButton disabled={unchanged || sitting.busy} onClick={save} />
    </WithPreview>
  );
}
