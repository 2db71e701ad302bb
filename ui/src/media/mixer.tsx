import type { Volume, VolumeChange } from "../bridge/index.ts";
import { t } from "../texts/index.ts";
import { classes, Heading, IconButton, Slider } from "../widgets/index.ts";
import type { Media } from "./media.tsx";
import { deviceName } from "./track.ts";

export function Mixer({ media, volume }: { media: Media; volume: Volume }) {
  const device = deviceName(volume.device);
  return (
    <>
      <section class="mixer-output">
        <div class="row">
          <b class="line" title={volume.device}>
            {device}
          </b>
          <button type="button" class="soft mixer-link" onClick={() => media.store.api.openSoundSettings()}>
            {t("changeOutput")}
          </button>
        </div>
        <LevelControl name={device} state={volume} onChange={(change) => media.setVolume(null, change)} />
      </section>
      {volume.apps.length > 0 && (
        <Heading class="mixer-heading" count={volume.apps.length}>
          {t("apps")}
        </Heading>
      )}
      {volume.apps.map((app) => {
        const name = app.name || t("systemSounds");
        return (
          <div key={app.key} class="mixer-app">
            <span class="line">{name}</span>
            <LevelControl name={name} state={app} onChange={(change) => media.setVolume(app.key, change)} />
          </div>
        );
      })}
    </>
  );
}

interface LevelControlProps {
  name: string;
  state: { level: number; muted: boolean };
  onChange(change: VolumeChange): void;
}

function LevelControl({ name, state: { level, muted }, onChange }: LevelControlProps) {
  return (
    <div class={classes("mixer-level", muted && "off")}>
      <IconButton
        icon={muted ? "muted" : "sound"}
        label={t(muted ? "unmute" : "mute", { name })}
        aria-pressed={muted}
        onClick={() => onChange({ muted: !muted })}
      />
      <Slider live label={t("volumeOf", { name })} value={level} max={100} onChange={(to) => onChange({ level: to })} />
      <span class="soft num">{level}</span>
    </div>
  );
}
