import type { MonitorChoice, NoticeAccess } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import { SettingsPanel } from "./settings-panel.tsx";

const SEARCH_KEYS = "Alt+Space";

/** The settings panel's model: what it has to ask the program. The settings themselves are the store's. */
export class Preferences {
  monitors: MonitorChoice[] = [];
  /** The accelerator that opens the search: another one when a different program holds the usual. */
  searchKeys = SEARCH_KEYS;
  /** Whether Windows lets us read notifications; null while that is not known. */
  noticeAccess: NoticeAccess | null = null;

  /** The setting `search` when the program was last asked. */
  private askedWith = "";

  constructor(readonly store: IslandStore) {
    store.register({
      panels: {
        settings: {
          view: () => <SettingsPanel preferences={this} />,
          opened: () => {
            this.readMonitorsAndKeys();
            this.readNoticeAccess(false);
          },
        },
      },
      events: {
        // The search's keys are settled only once the program has taken the change.
        "settings-changed": ({ search }) => {
          if (store.shows("settings") && search !== this.askedWith) this.readMonitorsAndKeys(search);
        },
      },
    });
  }

  /** Switches the index and its shortcut together. */
  setSearch(on: boolean): void {
    const shortcuts = { ...this.store.settings.shortcuts, search: { keys: SEARCH_KEYS, enabled: on } };
    this.store.change({ search: on ? "on" : "off", shortcuts });
  }

  /** Turns on only with the consent of Windows. */
  async setNotices(on: boolean): Promise<void> {
    if (on && (await this.readNoticeAccess(true)) !== "allowed") return;
    this.store.change({ notices: on });
  }

  private async readMonitorsAndKeys(search = this.store.settings.search): Promise<void> {
    this.askedWith = search;
    const [monitors, shortcuts] = await Promise.all([this.store.api.monitors(), this.store.api.shortcuts()]);
    this.monitors = monitors ?? [];
    this.searchKeys = shortcuts?.find(({ id }) => id === "search")?.instead || SEARCH_KEYS;
    this.store.notify();
  }

  private async readNoticeAccess(ask: boolean): Promise<NoticeAccess | null> {
    this.noticeAccess = await this.store.api.noticesAccess(ask);
    this.store.notify();
    return this.noticeAccess;
  }
}
