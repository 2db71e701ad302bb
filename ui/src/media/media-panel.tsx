import { t } from "../texts/index.ts";
import { Icon } from "../widgets/index.ts";
import type { Media } from "./media.tsx";
import { Mixer } from "./mixer.tsx";
import { Player } from "./player.tsx";
import "./media.css";

export function MediaPanel({ media }: { media: Media }) {
  return (
    <>
      {media.playing ? (
        <Player media={media} track={media.playing} />
      ) : (
        <p class="empty media-silent">
          <Icon name="media" size={30} />
          {t("nothingPlaying")}
        </p>
      )}
      {media.volume && <Mixer media={media} volume={media.volume} />}
    </>
  );
}
