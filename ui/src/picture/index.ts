export { PictureEditor } from "./picture-editor.tsx";
export type { Sitting } from "./sitting.ts";
