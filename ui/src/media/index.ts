export { Media, type MediaRequest } from "./media.tsx";
export { deviceName, positionAt } from "./track.ts";
