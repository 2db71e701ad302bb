import type { ConfigPreview } from "../bridge/index.ts";
import type { IslandStore } from "../store/index.ts";
import { language } from "../texts/index.ts";
import { ConnectPanel } from "./connect-panel.tsx";
import { agentRow, claudeRows, installs, type Row } from "./rows.ts";

/** A change that the user has been shown and may now write. */
export interface Proposal {
  row: Row;
  preview: ConfigPreview;
}

/** The connect panel's state: what is connected, and the change that is being looked at. */
export class Connections {
  /** Empty until the program has first answered. */
  claude: Row[] = [];
  agents: Row[] = [];
  proposal: Proposal | null = null;
  error = "";
  writing = false;

  /** What the rows were last read for; see `circumstances`. */
  private readFor = "";
  /** Counts the previews asked for and the departures, so that a reply nobody waits for is dropped. */
  private turn = 0;

  constructor(private readonly store: IslandStore) {
    store.register({
      panels: {
        connect: {
          view: () => <ConnectPanel store={store} connections={this} />,
          left: () => this.forget(),
        },
      },
      duty: () => this.refreshIfStale(),
    });
  }

  async preview(row: Row): Promise<void> {
    const turn = ++this.turn;
    this.show(null);
    try {
      const preview = await this.store.api.preview(row.id, installs(row));
      if (turn === this.turn) this.show({ row, preview });
    } catch (error) {
      if (turn === this.turn) this.show(null, `${row.name}: ${String(error)}`);
    }
  }

  cancel(): void {
    this.show(null);
  }

  async write(): Promise<void> {
    const { proposal } = this;
    // A second click would be refused, as the first has changed the file.
    if (!proposal || this.writing) return;
    this.writing = true;
    this.show(proposal);
    let failure = "";
    try {
      await this.store.api.apply(proposal.row.id, installs(proposal.row), proposal.preview.fingerprint);
      await this.refresh();
    } catch (error) {
      failure = String(error);
    }
    this.writing = false;
    if (this.proposal === proposal) this.show(failure ? proposal : null, failure);
    else this.store.notify();
  }

  private show(proposal: Proposal | null, error = ""): void {
    this.proposal = proposal;
    this.error = error;
    this.store.notify();
  }

  private forget(): void {
    this.turn++;
    this.proposal = null;
    this.error = "";
    this.readFor = "";
  }

  /** The rows' texts follow the language, and a paired phone asks more of Claude Code's hooks. */
  private get circumstances(): string {
    return `${language()} ${this.store.fact("pairedPhones")}`;
  }

  private refreshIfStale(): void {
    if (this.store.shows("connect") && this.readFor !== this.circumstances) void this.refresh();
  }

  private async refresh(): Promise<void> {
    const { store } = this;
    if (store.shows("connect")) this.readFor = this.circumstances;
    const [status, agents] = await Promise.all([store.api.hooksStatus(), store.api.agents()]);
    const [hooks, limits] = claudeRows(status, store.settings, store.fact("pairedPhones") > 0);
    this.claude = [hooks, limits];
    this.agents = (agents ?? []).map(agentRow);
    // To the rest of the page, any connected agent counts.
    const hooksInstalled = hooks.on || this.agents.some((row) => row.on);
    store.settings = { ...store.settings, hooksInstalled, planRelayInstalled: limits.on };
    store.notify();
  }
}
