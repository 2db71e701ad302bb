export { GlanceLine } from "./glance-view.tsx";
export { IslandView } from "./island-view.tsx";
export { StoreMascot } from "./store-mascot.tsx";
