import type { IslandStore, Module } from "../store/index.ts";
import { clock, percent, shortDate, t } from "../texts/index.ts";
import { Icon } from "../widgets/index.ts";
import { Fenced } from "./fenced.tsx";
import { StoreMascot } from "./store-mascot.tsx";
import "./panel.css";

// Each of these modules has an icon and a text of its own name.
const TOOLS = ["search", "connect", "settings"] as const;
const NAVIGATION = ["agents", "limits", "media", "clipboard", "shelf", "timer", "devices", "servers"] as const;

/** The frame around every module: the header, the navigation and the content, which scrolls. */
export function PanelView({ store }: { store: IslandStore }) {
  return (
    <div class="panel">
      <Header store={store} />
      <nav class="panel-navigation">
        {NAVIGATION.map((module) => (
          <ModuleButton key={module} store={store} module={module} />
        ))}
      </nav>
      <main key={store.module} class="panel-content">
        <Fenced store={store} view={store.extensions.panel(store.module)?.view} />
      </main>
    </div>
  );
}

/** A button that is pressed by a key counts no clicks. */
const opener = (store: IslandStore, module: Module) => (event: MouseEvent) =>
  store.openPanel(module, { byKey: event.detail === 0 });

function Header({ store }: { store: IslandStore }) {
  const now = Date.now();
  const used = store.fact("fiveHourUse");
  return (
    <header class="panel-header">
      <span class="soft num">{shortDate(now)}</span>
      <b class="num">{clock(now)}</b>
      <StoreMascot store={store} size={46} />
      <div class="panel-tools">
        {used !== null && <UseRing used={used} onClick={opener(store, "limits")} />}
        {TOOLS.map((module) => (
          <ModuleButton key={module} store={store} module={module} />
        ))}
      </div>
    </header>
  );
}

function UseRing({ used, onClick }: { used: number; onClick(event: MouseEvent): void }) {
  const label = t("claudeAt", { p: percent(used) });
  return (
    <button type="button" class="panel-button panel-ring num" aria-label={label} title={label} onClick={onClick}>
      <svg width="18" height="18" viewBox="0 0 18 18" aria-hidden="true">
        <circle cx="9" cy="9" r="7.5" />
        <circle cx="9" cy="9" r="7.5" pathLength="100" stroke-dasharray={`${Math.max(0, used)} 100`} />
      </svg>
      {percent(used)}
    </button>
  );
}

interface ModuleButtonProps {
  store: IslandStore;
  module: (typeof TOOLS | typeof NAVIGATION)[number];
}

function ModuleButton({ store, module }: ModuleButtonProps) {
  const current: Module = store.module === "picture" ? "shelf" : store.module;
  const waiting = module === "agents" ? store.fact("waiting") : 0;
  return (
    <button
      type="button"
      class="panel-button"
      aria-label={t(module)}
      title={t(module)}
      aria-pressed={module === current}
      onClick={opener(store, module)}
    >
      <Icon name={module} size={20} />
      {waiting > 0 && <span class="count amber panel-badge">{waiting}</span>}
      {module === "settings" && store.fact("updateWaits") && <span class="panel-dot" />}
    </button>
  );
}
