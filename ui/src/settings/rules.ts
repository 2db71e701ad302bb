import type { MonitorChoice, RestItem } from "../bridge/index.ts";

export const REST_ITEMS: readonly RestItem[] = ["time", "cpu", "gpu", "memory"];

/** So near the middle, in per cent of the edge, the middle was meant. */
const SNAP_PERCENT = 4;

/** The setting `spot` for a position of the slider, 0 to 100. */
export function spotAt(position: number): number {
  return Math.abs(position - 50) < SNAP_PERCENT ? 0.5 : position / 100;
}

/** The setting `atRest` with one item switched, in the fixed order. */
export function withRestItem(items: readonly RestItem[], switched: RestItem, on: boolean): RestItem[] {
  return REST_ITEMS.filter((item) => (item === switched ? on : items.includes(item)));
}

/** The monitor that the setting `screen` means. A key is "position|name|size", and only the position has to agree. */
export function monitorOf(screen: string, monitors: readonly MonitorChoice[]): MonitorChoice | undefined {
  const position = (key: string) => key.split("|")[0];
  return monitors.find(({ key }) => position(key) === position(screen));
}
