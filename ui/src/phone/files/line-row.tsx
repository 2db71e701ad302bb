import type { PhoneView } from "../../bridge/index.ts";
import { DeviceRow } from "../../devices/index.ts";
import { type TextKey, t } from "../../texts/index.ts";
import { classes, Icon } from "../../widgets/index.ts";
import type { FileLine, LineState } from "./file-line.ts";
import "./files.css";

const WORDS: Record<LineState, { note: TextKey; button: TextKey }> = {
  "": { note: "phoneFiles", button: "openLine" },
  waiting: { note: "phoneWaitingNote", button: "cancel" },
  linked: { note: "phoneLinked", button: "turnOff" },
};

/** A phone in the devices panel, with its file line. */
export function LineRow({ line, phone }: { line: FileLine; phone: PhoneView }) {
  const state = line.stateFor(phone.id);
  const { note, button } = WORDS[state];
  return (
    <div class="line-row">
      <DeviceRow
        icon={<Icon name="phone" />}
        lit={state === "linked"}
        name={phone.name}
        note={(line.phone === phone.id && line.note) || t(note, { v: phone.name })}
      >
        <button
          type="button"
          class={classes("pill small", !state && "main")}
          aria-label={`${phone.name}: ${t(button)}`}
          onClick={() => (state ? line.close() : line.open(phone.id))}
        >
          {t(button)}
        </button>
      </DeviceRow>
    </div>
  );
}
