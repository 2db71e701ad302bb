import type { MonitorChoice } from "../bridge/index.ts";
import { t } from "../texts/index.ts";
import { Icon, SettingRow } from "../widgets/index.ts";
import { monitorOf } from "./rules.ts";

const MAIN_SCREEN = "primary";

interface ScreenRowProps {
  monitors: readonly MonitorChoice[];
  screen: string;
  onChange(screen: string): void;
}

export function ScreenRow({ monitors, screen, onChange }: ScreenRowProps) {
  const choices = [{ key: MAIN_SCREEN, label: t("screenMain") }, ...monitors];
  const chosen = monitorOf(screen, choices);
  return (
    <SettingRow label={t("screen")}>
      <span class="settings-screen">
        <select
          class="field"
          aria-label={t("screen")}
          value={chosen?.key ?? screen}
          onChange={(event) => onChange(event.currentTarget.value)}
        >
          {choices.map(({ key, label }) => (
            <option key={key} value={key}>
              {label}
            </option>
          ))}
          {/* A monitor that is unplugged stays chosen, but is not on offer. */}
          {!chosen && (
            <option hidden value={screen}>
              {screen}
            </option>
          )}
        </select>
        <Icon name="right" size={14} />
      </span>
    </SettingRow>
  );
}
