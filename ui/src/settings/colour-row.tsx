import { useRef, useState } from "preact/hooks";
import { type TextKey, t } from "../texts/index.ts";
import { parseColour, QUILLET_BLUE } from "../theme/index.ts";
import { classes, SettingRow, TextField, type Typing } from "../widgets/index.ts";

const MAX_LENGTH = 8;
/** A text this short may still become a colour. */
const UNJUDGED_LENGTH = 3;

interface ColourChoice {
  typing: Typing;
  /** The empty one stands for the palette's blue. */
  presets: readonly string[];
  value: string;
  onPick(colour: string): void;
}

/** Swatches, and a field for any other colour. */
export function ColourRow({ label, ...choice }: ColourChoice & { label: TextKey }) {
  return (
    <SettingRow label={t(label)}>
      <fieldset class="settings-colours" aria-label={t(label)}>
        {choice.presets.map((preset) => (
          <button
            key={preset}
            type="button"
            class="settings-swatch"
            style={{ "--swatch": preset || QUILLET_BLUE }}
            aria-label={preset || t("quilletBlue")}
            title={preset || t("quilletBlue")}
            aria-pressed={preset === choice.value}
            onClick={() => choice.onPick(preset)}
          />
        ))}
        <ColourField {...choice} />
      </fieldset>
    </SettingRow>
  );
}

function ColourField({ typing, presets, value, onPick }: ColourChoice) {
  const [text, setText] = useState("");
  const input = useRef<HTMLInputElement>(null);
  const colour = parseColour(text);
  const own = value !== "" && !presets.includes(value);

  function pick() {
    if (!colour) return;
    onPick(colour);
    setText("");
    input.current?.blur();
    typing.type(false);
  }

  return (
    <TextField
      typing={typing}
      inputRef={input}
      class={classes("settings-colour mono", own && "own")}
      label={t("ownColour")}
      placeholder={own ? value : "#"}
      maxLength={MAX_LENGTH}
      value={text}
      wrong={text.length > UNJUDGED_LENGTH && !colour}
      onInput={setText}
      onEnter={pick}
    />
  );
}
