/** The small view parts that the panels share. They take plain props and know nothing of the store. */
import "./widgets.css";

export { AppIcon } from "./app-icon.tsx";
export { Bar } from "./bar.tsx";
export { classes } from "./classes.ts";
export { ConfirmButton } from "./confirm-button.tsx";
export { Heading } from "./heading.tsx";
export { Icon, IconButton } from "./icon.tsx";
export type { IconName } from "./icon-shapes.ts";
export { Mascot, type Mood } from "./mascot.tsx";
export { PictureCache, usePicture } from "./pictures.ts";
export { RiskMark } from "./risk-mark.tsx";
export { Segment, type SegmentOption } from "./segment.tsx";
export { Keys, SettingRow, Switch } from "./setting-row.tsx";
export { Slider } from "./slider.tsx";
export { TextField, type Typing } from "./text-field.tsx";
