import type { NowPlaying } from "../bridge/index.ts";
import { GlanceLine } from "../island/index.ts";
import { t } from "../texts/index.ts";
import { IconButton } from "../widgets/index.ts";
import type { Media } from "./media.tsx";

export function MusicLine({ media, track }: { media: Media; track: NowPlaying }) {
  return (
    <GlanceLine icon="media" text={track.title} detail={track.artist} onOpen={() => media.store.openPanel("media")}>
      {track.canToggle && <IconButton icon="pause" label={t("pause")} onClick={() => media.media("toggle")} />}
      {track.canNext && <IconButton icon="next" label={t("nextTrack")} onClick={() => media.media("next")} />}
    </GlanceLine>
  );
}
