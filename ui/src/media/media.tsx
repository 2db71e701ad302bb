import type { MediaCover, NowPlaying, Volume, VolumeChange } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import { MediaPanel } from "./media-panel.tsx";
import { MusicLine } from "./music-line.tsx";
import { positionAt } from "./track.ts";

/** Longer than the program takes between two readings, so that no reading from before a change undoes it. */
const VOLUME_HOLD_MS = 1200;

export type MediaRequest = "toggle" | "next" | "previous" | "seek";

/** What the computer plays, and its volume mixer. The program watches them only while someone looks. */
export class Media {
  playing: NowPlaying | null = null;
  /** The last picture that came, which may be an earlier track's. */
  cover: MediaCover = { key: "", data: "" };
  volume: Volume | null = null;
  watching = false;
  /** Whether someone looks from outside the island, as a connected phone does. Asked at every `notify`. */
  watchedElsewhere = () => false;
  private volumeHeldUntil = 0;

  constructor(readonly store: IslandStore) {
    store.register({
      panels: { media: { view: () => <MediaPanel media={this} /> } },
      slots: { "glance.music": () => this.playing?.playing && <MusicLine media={this} track={this.playing} /> },
      events: {
        media: (playing) => {
          this.playing = playing;
          store.notify();
        },
        "media-cover": (cover) => {
          this.cover = cover;
          store.notify();
        },
        volume: (volume) => {
          if (Date.now() >= this.volumeHeldUntil) this.volume = volume;
          store.notify();
        },
      },
      duty: () => this.watchMedia(),
    });
  }

  /** Shows the effect at once; the player's next report corrects it. `value` is the second to seek to. */
  media(action: MediaRequest, value: number | null = null): void {
    const track = this.playing;
    const at = Date.now();
    if (track && action === "toggle") {
      this.playing = { ...track, playing: !track.playing, position: positionAt(track, at), at };
    } else if (track && action === "seek") {
      this.playing = { ...track, position: value ?? 0, at };
    }
    const toggle = track?.playing ? "pause" : "play";
    this.store.api.mediaControl(action === "toggle" ? toggle : action, value);
    this.store.notify();
  }

  /** Changes the app of that key, or with null the output device. Setting a level also unmutes. */
  setVolume(key: string | null, { level, muted }: VolumeChange): void {
    if (!this.volume) return;
    const change = level === undefined ? { muted } : { level, muted: muted ?? false };
    const target = key === null ? this.volume : this.volume.apps.find((app) => app.key === key);
    if (target) {
      target.level = level ?? target.level;
      target.muted = change.muted ?? target.muted;
    }
    this.volumeHeldUntil = Date.now() + VOLUME_HOLD_MS;
    this.store.api.volumeSet(key, change);
    this.store.notify();
  }

  private watchMedia(): void {
    const wanted = this.store.mode === "glance" || this.store.shows("media") || this.watchedElsewhere();
    if (wanted === this.watching) return;
    this.watching = wanted;
    this.store.api.mediaWatch(wanted);
  }
}
