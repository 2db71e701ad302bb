import type { ComponentChildren } from "preact";
import { useLayoutEffect, useReducer, useRef } from "preact/hooks";
import { MODE_WIDTHS } from "../store/geometry.ts";
import type { IslandStore } from "../store/index.ts";
import { classes } from "../widgets/index.ts";
import { Fenced } from "./fenced.tsx";
import { GlanceView } from "./glance-view.tsx";
import { PanelView } from "./panel-view.tsx";
import { RestView } from "./rest-view.tsx";
import "./island.css";

/** All that the user sees. Redraws at every `notify`. */
export function IslandView({ store }: { store: IslandStore }) {
  const [, redraw] = useReducer<number, void>((count) => count + 1, 0);
  useLayoutEffect(() => store.subscribe(redraw), [store]);
  return store.ready ? <Island store={store} /> : null;
}

function Island({ store }: { store: IslandStore }) {
  const { mode } = store;
  const layerKey = `${mode} ${store.extensions.modeView(mode)?.key?.() ?? ""}`;
  const { island, layer } = useFit(store, layerKey);
  return (
    <div
      ref={island}
      class={classes("brell", store.dark ? "dark" : "light", `is-${mode}`, `at-${store.edge}`)}
      style={store.look}
      onPointerEnter={() => store.pointer(true)}
      // In the program, the window hears nothing beside the island; it is told where the pointer is instead.
      onPointerLeave={() => store.hosted || store.pointer(false)}
    >
      <div class="flare left" />
      <div class="flare right" />
      <div class="surface">
        <div
          key={layerKey}
          ref={layer}
          class="layer"
          style={mode === "rest" ? { ...store.placement.restSize } : { width: MODE_WIDTHS[mode] }}
        >
          <Fenced store={store} view={() => viewOfMode(store)} />
        </div>
      </div>
    </div>
  );
}

function viewOfMode(store: IslandStore): ComponentChildren {
  switch (store.mode) {
    case "rest":
      return <RestView store={store} />;
    case "glance":
      return <GlanceView store={store} />;
    case "panel":
      return <PanelView store={store} />;
    default:
      return store.extensions.modeView(store.mode)?.view();
  }
}

/** Sizes and places the island after every redraw, and whenever its content grows or shrinks by itself. */
function useFit(store: IslandStore, layerKey: string) {
  const island = useRef<HTMLDivElement>(null);
  const layer = useRef<HTMLDivElement>(null);
  const applied = useRef("");

  function fit(): void {
    const { mode, edge, placement } = store;
    // The store may be a mode ahead of what is drawn; the redraw that is on its way fits again.
    if (!layer.current || !island.current?.classList.contains(`is-${mode}`)) return;
    const size =
      mode === "rest" ? placement.restSize : { width: MODE_WIDTHS[mode], height: layer.current.offsetHeight };
    const wanted = [size.width, size.height, edge, placement.anchor].join();
    if (wanted === applied.current) return;
    applied.current = wanted;
    const { x, y, width, height } = placement.resized(size);
    Object.assign(island.current.style, { left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px` });
  }

  useLayoutEffect(fit);
  useLayoutEffect(() => {
    const observer = new ResizeObserver(fit);
    if (layer.current) observer.observe(layer.current);
    return () => observer.disconnect();
  }, [layerKey]);
  return { island, layer };
}
