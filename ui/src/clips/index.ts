export { Clips, type ClipsPhone } from "./clips.tsx";
