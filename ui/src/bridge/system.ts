// Media, sound, devices, load figures and the system's notifications. Levels and loads are percentages.

import type { Caller } from "./caller.ts";

export interface NowPlaying {
  app: string;
  title: string;
  artist: string;
  playing: boolean;
  /** Seconds into the item at the moment `at`. */
  position: number;
  /** Unix milliseconds. */
  at: number;
  /** Seconds; 0 when unknown. */
  duration: number;
  canToggle: boolean;
  canNext: boolean;
  canPrevious: boolean;
  canSeek: boolean;
  /** The key of its `MediaCover`. */
  cover: string;
}

export interface MediaCover {
  key: string;
  /** A data URL. */
  data: string;
}

export type MediaAction = "play" | "pause" | "next" | "previous" | "seek";

export interface VolumeApp {
  key: string;
  /** Empty for the system sounds. */
  name: string;
  level: number;
  muted: boolean;
}

export interface Volume {
  device: string;
  level: number;
  muted: boolean;
  apps: VolumeApp[];
}

export interface VolumeChange {
  level?: number;
  muted?: boolean;
}

export type DeviceKind =
  "headphones" | "speaker" | "mouse" | "keyboard" | "phone" | "gamepad" | "pen" | "watch" | "computer" | "other";

export interface Device {
  id: string;
  name: string;
  kind: DeviceKind;
  connected: boolean;
  battery: number | null;
  canConnect: boolean;
}

export interface Bluetooth {
  on: boolean;
  devices: Device[];
}

export interface Wifi {
  on: boolean;
  /** Empty when not connected. */
  name: string;
  /** 0 to 4. */
  bars: number;
  online: boolean;
}

export interface Battery {
  percent: number;
  charging: boolean;
  minutesLeft: number | null;
}

/** A member is null when the computer has no such thing. */
export interface DeviceSnapshot {
  bluetooth: Bluetooth | null;
  wifi: Wifi | null;
  battery: Battery | null;
}

export type Radio = "bluetooth" | "wifi";

export interface Figures {
  cpu: number;
  gpu: number | null;
  memory: number;
}

/** Sizes are in bytes. */
export interface Computer {
  cpu: number;
  memoryUsed: number;
  memoryTotal: number;
  diskFree: number;
  diskTotal: number;
}

export interface Notice {
  id: number;
  app: string;
  title: string;
  text: string;
  /** A data URL. */
  icon: string | null;
  /** Unix milliseconds. */
  at: number;
}

export type NoticeAccess = "allowed" | "denied" | "unknown" | "unsupported";

export interface SystemEvents {
  media: NowPlaying | null;
  "media-cover": MediaCover;
  /** Null when the output device cannot be read. */
  volume: Volume | null;
  "devices-changed": null;
  notice: Notice;
}

export const systemCalls = (call: Caller) => ({
  mediaWatch: (on: boolean) => call.logged("media_watch", { on }),
  /** `value` is the position in seconds for "seek". */
  mediaControl: (action: MediaAction, value: number | null = null) =>
    call.logged<boolean>("media_control", { action, value }),
  /** `app` is the key of a `VolumeApp`, or null for the output device. */
  volumeSet: (app: string | null, change: VolumeChange) => call.logged<boolean>("volume_set", { app, ...change }),
  openSoundSettings: () => call.logged("open_sound_settings"),

  devices: () => call.logged<DeviceSnapshot>("devices_list"),
  devicesWatch: (on: boolean) => call.logged("devices_watch", { on }),
  deviceConnect: (id: string, on: boolean) => call.logged<boolean>("device_connect", { id, on }),
  radioSet: (which: Radio, on: boolean) => call.logged<boolean>("radio_set", { which, on }),

  figures: () => call.logged<Figures>("figures"),
  computer: () => call.logged<Computer>("computer"),

  noticesAccess: (ask: boolean) => call.logged<NoticeAccess>("notices_access", { ask }),
  noticeOpen: (id: number) => call.logged<boolean>("notice_open", { id }),
  noticeDismiss: (id: number) => call.logged<boolean>("notice_dismiss", { id }),
});
