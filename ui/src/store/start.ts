import type { BootInfo, EventName } from "../bridge/index.ts";
import type { EventHandlers } from "./extension.ts";
import { withDefaults } from "./settings.ts";
import { storage, UPDATING_KEY } from "./storage.ts";
import type { IslandStore } from "./store.ts";

/** Begins the session with the program. Call it once, when every feature has registered. */
export async function start(store: IslandStore): Promise<void> {
  const { api, extensions, placement } = store;
  watchPresses(store);
  await placement.fitZoom();
  const boot = await api.boot();
  if (boot) adopt(store, boot);
  store.systemDark.addEventListener("change", () => store.applySettings());
  api.setSystemLanguages(navigator.languages);

  await extensions.load();
  extensions.call("restore");
  store.ready = true;
  store.applySettings();

  for (const { events } of [placement, { events: ownEvents(store) }, ...extensions.all]) listen(store, events);
  extensions.call("started");
  api.remoteReady();
  showFirstView(store, boot);
}

function adopt(store: IslandStore, boot: BootInfo): void {
  store.settings = withDefaults(boot.settings);
  store.placement.anchor = boot.anchor?.at ?? store.placement.anchor;
  store.version = boot.version;
  store.updates = boot.updates;
}

/** In the capture phase, so that no view can hide a press from the store. */
function watchPresses(store: IslandStore): void {
  const press = ({ target }: Event) => {
    store.pressed = true;
    if (target instanceof Element && target.closest(".brell")) store.touched = Date.now();
  };
  const release = () => {
    store.pressed = false;
  };
  window.addEventListener("pointerdown", press, true);
  window.addEventListener("pointerup", release, true);
  window.addEventListener("pointercancel", release, true);
  // Not captured: that would also hear every field that hands the focus to another.
  window.addEventListener("blur", () => {
    release();
    store.type(false);
  });
}

const ownEvents = (store: IslandStore): EventHandlers => ({
  "clicked-away": () => store.clickedAway(),
  tray(item) {
    if (item === "open") store.openPanel("agents");
    if (item === "connect") store.openPanel("connect");
  },
  shortcut(action) {
    if (action === "search") store.shows("search") ? store.go("rest") : store.openPanel("search");
    if (action === "togglePanel") store.mode === "panel" ? store.go("rest") : store.openPanel("agents");
  },
  "settings-changed"(settings) {
    store.settings = withDefaults(settings);
    store.applySettings();
  },
});

function listen(store: IslandStore, handlers: EventHandlers = {}): void {
  for (const [name, handler] of Object.entries(handlers)) {
    store.bridge.listen(name as EventName, handler as (payload: unknown) => unknown);
  }
}

function showFirstView(store: IslandStore, boot: BootInfo | null): void {
  const justUpdated = storage.read(UPDATING_KEY) === store.version;
  storage.remove(UPDATING_KEY);
  if (boot && (!store.settings.hooksInstalled || boot.outdated)) store.openPanel("connect");
  else if (justUpdated) store.showOutcome("updated");
  else store.go("rest");
}
