import type { ComponentChildren } from "preact";
import { classes } from "./classes.ts";

interface SettingRowProps {
  label: ComponentChildren;
  note?: ComponentChildren;
  class?: string;
  /** The control at the right. */
  children?: ComponentChildren;
}

export function SettingRow({ label, note, class: extra, children }: SettingRowProps) {
  return (
    <div class={classes("setting", extra)}>
      <span class="setting-label">
        {label}
        {note && <small class="setting-note">{note}</small>}
      </span>
      {children}
    </div>
  );
}

interface SwitchProps {
  label: string;
  on: boolean;
  tiny?: boolean;
  disabled?: boolean;
  onChange(on: boolean): void;
}

export function Switch({ label, on, tiny, disabled, onChange }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      class={classes("switch", tiny && "tiny")}
      aria-label={label}
      aria-checked={on}
      disabled={disabled}
      onClick={() => onChange(!on)}
    />
  );
}

/** The keys of a shortcut, given with blanks between them: "Ctrl Shift Enter / Backspace". */
export function Keys({ keys }: { keys: string }) {
  const parts = keys.split(/( )/);
  const isKey = (part: string, index: number) => part !== " " && (part !== "/" || index === parts.length - 1);
  return <span class="keys mono">{parts.map((part, index) => (isKey(part, index) ? <kbd>{part}</kbd> : part))}</span>;
}
