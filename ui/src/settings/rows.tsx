// The kinds of row that the settings panel is made of, also for the features that fill its slots.

import type { ComponentChildren } from "preact";
import type { Settings } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import { type TextKey, t } from "../texts/index.ts";
import { Segment, type SegmentOption, SettingRow, Switch } from "../widgets/index.ts";

type Flag = { [Name in keyof Settings]: Settings[Name] extends boolean ? Name : never }[keyof Settings];

interface SwitchRowProps {
  label: TextKey;
  note?: TextKey;
  on: boolean;
  onChange(on: boolean): void;
}

export function SwitchRow({ label, note, on, onChange }: SwitchRowProps) {
  return (
    <SettingRow label={t(label)} note={note && t(note)}>
      <Switch label={t(label)} on={on} onChange={onChange} />
    </SettingRow>
  );
}

/** A switch that does nothing but change one setting. */
export function FlagRow({ store, flag, label }: { store: IslandStore; flag: Flag; label: TextKey }) {
  return <SwitchRow label={label} on={store.settings[flag]} onChange={(on) => store.change({ [flag]: on })} />;
}

interface ChoiceRowProps<Value> {
  label: TextKey;
  options: readonly SegmentOption<Value>[];
  value: NoInfer<Value>;
  onChange(value: Value): void;
}

export function ChoiceRow<const Value>({ label, ...choice }: ChoiceRowProps<Value>) {
  return (
    <SettingRow label={t(label)}>
      <Segment label={t(label)} {...choice} />
    </SettingRow>
  );
}

interface VersionRowProps {
  version: string;
  /** What the last check for an update found. */
  remark?: string;
  children?: ComponentChildren;
}

/** Whoever fills the slot "settings.version" draws this row too. */
export function VersionRow({ version, remark, children }: VersionRowProps) {
  const label = (
    <>
      Quillet v{version}{" "}
      <span class="soft" role="status">
        {remark}
      </span>
    </>
  );
  return <SettingRow label={label}>{children}</SettingRow>;
}
