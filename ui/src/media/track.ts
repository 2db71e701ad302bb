import type { NowPlaying } from "../bridge/index.ts";

/** Seconds into the track at that moment. Players report it only now and then. */
export function positionAt({ playing, position, at, duration }: NowPlaying, now: number): number {
  const reached = Math.max(0, position + (playing ? Math.max(0, now - at) / 1000 : 0));
  return duration > 0 ? Math.min(reached, duration) : reached;
}

/** Without the driver's name, which Windows adds in parentheses. */
export function deviceName(name: string): string {
  return name.replace(/\s*\([^()]*\)\s*$/, "") || name;
}
