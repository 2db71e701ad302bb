import type { ComponentChildren } from "preact";
import type { RestItem } from "../bridge/index.ts";
import { percent, type TextKey, t } from "../texts/index.ts";
import { ACCENT_PRESETS, COLOUR_PRESETS } from "../theme/index.ts";
import { Heading, Keys, SettingRow, Slider } from "../widgets/index.ts";
import { ColourRow } from "./colour-row.tsx";
import type { Preferences } from "./preferences.tsx";
import { ChoiceRow, FlagRow, SwitchRow, VersionRow } from "./rows.tsx";
import { REST_ITEMS, spotAt, withRestItem } from "./rules.ts";
import { ScreenRow } from "./screen-row.tsx";
import "./settings.css";

const REST_LABELS: Record<RestItem, TextKey> = { time: "restTime", cpu: "cpu", gpu: "gpu", memory: "memory" };

interface Props {
  preferences: Preferences;
}

export function SettingsPanel({ preferences }: Props) {
  return (
    <>
      {preferences.store.slot("settings.offer")}
      <Looks preferences={preferences} />
      <Place preferences={preferences} />
      <AtRest preferences={preferences} />
      <Features preferences={preferences} />
      <Shortcuts preferences={preferences} />
      <About preferences={preferences} />
    </>
  );
}

function Section({ title, children }: { title: TextKey; children: ComponentChildren }) {
  return (
    <section class="settings-section">
      <Heading>{t(title)}</Heading>
      {children}
    </section>
  );
}

function Looks({ preferences: { store } }: Props) {
  const { settings } = store;
  return (
    <Section title="looks">
      <ChoiceRow
        label="theme"
        options={[
          ["system", t("system")],
          ["light", t("light")],
          ["dark", t("dark")],
          ["custom", t("ownColour")],
        ]}
        value={settings.theme}
        onChange={(theme) => store.change({ theme })}
      />
      {settings.theme === "custom" && (
        <ColourRow
          label="colour"
          typing={store}
          presets={COLOUR_PRESETS}
          value={settings.colour}
          onPick={(colour) => store.change({ colour })}
        />
      )}
      <ColourRow
        label="accent"
        typing={store}
        presets={ACCENT_PRESETS}
        value={settings.accent}
        onPick={(accent) => store.change({ accent })}
      />
      <ChoiceRow
        label="size"
        options={[
          ["small", t("sizeSmall")],
          ["default", t("sizeDefault")],
          ["large", t("sizeLarge")],
          ["larger", t("sizeLarger")],
        ]}
        value={settings.size}
        onChange={(size) => store.change({ size })}
      />
      <FlagRow store={store} flag="mascot" label="mascot" />
    </Section>
  );
}

function Place({ preferences: { store, monitors } }: Props) {
  const position = Math.round(store.settings.spot * 100);
  return (
    <Section title="where">
      <ChoiceRow
        label="edge"
        options={[
          ["left", t("edgeLeft")],
          ["top", t("edgeTop")],
          ["right", t("edgeRight")],
        ]}
        value={store.edge}
        onChange={(edge) => store.change({ edge })}
      />
      <SettingRow label={t("spot")}>
        <Slider
          class="settings-spot"
          label={t("spot")}
          max={100}
          value={position}
          valueText={percent(position)}
          onChange={(released) => store.change({ spot: spotAt(released) })}
        />
      </SettingRow>
      {monitors.length > 1 && (
        <ScreenRow monitors={monitors} screen={store.settings.screen} onChange={(screen) => store.change({ screen })} />
      )}
      <FlagRow store={store} flag="hideFullscreen" label="hideFullscreen" />
    </Section>
  );
}

function AtRest({ preferences: { store } }: Props) {
  const { atRest } = store.settings;
  return (
    <Section title="atRest">
      {REST_ITEMS.map((item) => (
        <SwitchRow
          key={item}
          label={REST_LABELS[item]}
          on={atRest.includes(item)}
          onChange={(on) => store.change({ atRest: withRestItem(atRest, item, on) })}
        />
      ))}
    </Section>
  );
}

function Features({ preferences }: Props) {
  const { store } = preferences;
  const { settings } = store;
  const denied = preferences.noticeAccess === "denied";
  return (
    <Section title="does">
      <SwitchRow
        label="searchSetting"
        note="searchNote"
        on={settings.search !== "off"}
        onChange={(on) => preferences.setSearch(on)}
      />
      <SwitchRow label="notices" on={settings.notices && !denied} onChange={(on) => preferences.setNotices(on)} />
      {denied && (
        <SettingRow class="settings-tight soft" label={t("noticesDenied")}>
          <button
            type="button"
            class="pill small"
            onClick={() => store.api.openSettingsPage("ms-settings:privacy-notifications")}
          >
            {t("openSettings")}
          </button>
        </SettingRow>
      )}
      <FlagRow store={store} flag="clipboard" label="clipsSetting" />
      {store.slot("settings.phone")}
      <FlagRow store={store} flag="autostart" label="autostart" />
      <ChoiceRow
        label="language"
        options={[
          ["", t("system")],
          ["en", "English"],
          ["tr", "Türkçe"],
        ]}
        value={settings.language}
        onChange={(language: string) => store.change({ language })}
      />
    </Section>
  );
}

function Shortcuts({ preferences: { store, searchKeys } }: Props) {
  const row = (label: TextKey, keys: string) => (
    <SettingRow label={t(label)}>
      <Keys keys={keys} />
    </SettingRow>
  );
  return (
    <Section title="shortcuts">
      {row("openShortcut", "Ctrl Alt Space")}
      {store.settings.search !== "off" && row("search", searchKeys.replaceAll("+", " "))}
      {row("answerShortcut", "Ctrl Shift Enter / Backspace")}
    </Section>
  );
}

function About({ preferences: { store } }: Props) {
  return (
    <Section title="about">
      {store.slot("settings.version") ?? <VersionRow version={store.version} />}
      <SettingRow label={t("reportNote")}>
        <button type="button" class="pill small" onClick={() => store.api.reportProblem()}>
          {t("report")}
        </button>
      </SettingRow>
    </Section>
  );
}
