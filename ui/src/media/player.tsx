import type { NowPlaying } from "../bridge/index.ts";
import { t, trackClock } from "../texts/index.ts";
import { Bar, Icon, IconButton, Slider } from "../widgets/index.ts";
import type { Media } from "./media.tsx";
import { positionAt } from "./track.ts";

interface PlayerProps {
  media: Media;
  track: NowPlaying;
}

export function Player({ media, track }: PlayerProps) {
  const source = [track.artist, track.app].filter(Boolean).join(", ");
  return (
    <section class="player">
      <div class="player-cover">
        {media.cover.key === track.cover ? <img src={media.cover.data} alt="" /> : <Icon name="media" size={44} />}
      </div>
      <div class="player-body">
        <b class="line track" title={track.title}>
          {track.title}
        </b>
        <span class="line soft">{source}</span>
        <Progress media={media} track={track} />
        <Transport media={media} track={track} />
      </div>
    </section>
  );
}

function Progress({ media, track }: PlayerProps) {
  const { duration, canSeek } = track;
  const position = positionAt(track, Date.now());
  return (
    <div class="player-time soft num">
      <span>{trackClock(position)}</span>
      {duration > 0 && canSeek ? (
        <Slider
          label={t("seek")}
          value={position}
          max={duration}
          valueText={trackClock(position)}
          onChange={(seconds) => media.media("seek", seconds)}
        />
      ) : (
        <Bar used={duration > 0 ? (position / duration) * 100 : 100} />
      )}
      <span>{duration > 0 ? trackClock(duration) : t("live")}</span>
    </div>
  );
}

function Transport({ media, track }: PlayerProps) {
  const toggle = track.playing ? "pause" : "play";
  return (
    <div class="player-buttons">
      <IconButton
        icon="previous"
        label={t("previousTrack")}
        disabled={!track.canPrevious}
        onClick={() => media.media("previous")}
      />
      <IconButton
        class="main"
        icon={toggle}
        size={20}
        label={t(toggle)}
        disabled={!track.canToggle}
        onClick={() => media.media("toggle")}
      />
      <IconButton icon="next" label={t("nextTrack")} disabled={!track.canNext} onClick={() => media.media("next")} />
    </div>
  );
}
