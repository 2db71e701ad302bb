import type { SavedCommand, ServerEntry } from "../bridge/index.ts";
import type { ComputerFigures } from "../devices/index.ts";
import type { Sessions } from "../sessions/index.ts";
import type { IslandStore } from "../store/index.ts";
import { CommandForm } from "./command-form.ts";
import { distinctFolders } from "./folders.ts";
import { ServersPanel } from "./servers-panel.tsx";

const FOLLOW_PERIOD_MS = 2500;
const LEAVE_AFTER_DIALOG_MS = 8000;
const MAX_FOLDERS = 4;

/** The development servers that run on this computer, and the commands saved for project folders. */
export class Servers {
  /** Null until first read. */
  servers: ServerEntry[] | null = null;
  commands: SavedCommand[] = [];
  /** By server id, what its row says in place of the details. */
  readonly stops = new Map<string, "stopping" | "stopFailed">();
  runFailed = false;
  form: CommandForm | null = null;
  /** The panel was opened by a key, and keeps the keyboard for as long as it shows. */
  byKeyboard = false;
  private picking = false;

  constructor(
    readonly store: IslandStore,
    private readonly sessions: Sessions,
    readonly figures: ComputerFigures,
  ) {
    store.register({
      panels: {
        servers: { view: () => <ServersPanel model={this} />, opened: () => this.opened(), left: () => this.left() },
      },
      holds: () => this.picking,
    });
  }

  async listServers(): Promise<void> {
    this.servers = (await this.store.api.servers()) ?? this.servers;
    this.store.notify();
  }

  async listCommands(): Promise<void> {
    this.commands = (await this.store.api.commands()) ?? this.commands;
    this.store.notify();
  }

  async stopServer(id: string): Promise<void> {
    this.stops.set(id, "stopping");
    this.store.notify();
    const stopped = await this.store.api.serverStop(id);
    if (!stopped) this.stops.set(id, "stopFailed");
    await this.listServers();
    if (stopped) this.stops.delete(id);
    this.store.notify();
  }

  async runCommand(id: string): Promise<void> {
    this.runFailed = !(await this.store.api.commandRun(id));
    this.store.notify();
  }

  async removeCommand(id: string): Promise<void> {
    this.runFailed = false;
    await this.store.api.commandRemove(id);
    await this.listCommands();
  }

  /** Where a new command is likely to belong, the likeliest first. */
  get folders(): string[] {
    const sessions = [...this.sessions.sessions.values()].sort((a, b) => b.startedAt - a.startedAt);
    const others = [...(this.servers ?? []), ...this.commands];
    const all = [...sessions.map(({ cwd }) => cwd), ...others.map(({ folder }) => folder)];
    return distinctFolders(all.filter((folder) => folder !== "")).slice(0, MAX_FOLDERS);
  }

  /** The system's dialog. The island stays open behind it. */
  async pickFolder(): Promise<string | null> {
    const { store } = this;
    this.picking = true;
    const folder = await store.api.pickFolder();
    this.picking = false;
    if (!store.inside && store.mode === "panel") store.leaveAfter(LEAVE_AFTER_DIALOG_MS);
    return folder;
  }

  openForm(): void {
    this.form = new CommandForm(this);
    this.store.notify();
  }

  closeForm(): void {
    this.form = null;
    if (!this.byKeyboard) this.store.type(false);
    this.store.notify();
  }

  private opened(): void {
    this.byKeyboard = document.activeElement?.matches("button:focus-visible") === true;
    if (this.byKeyboard) this.store.type(true);
    this.listCommands();
    this.followServers();
  }

  private left(): void {
    this.store.stop("servers");
    this.form = null;
    this.runFailed = false;
    for (const [id, state] of this.stops) if (state === "stopFailed") this.stops.delete(id);
  }

  private async followServers(): Promise<void> {
    const { store } = this;
    await Promise.all([this.listServers(), this.figures.readComputer()]);
    if (store.shows("servers")) store.after("servers", FOLLOW_PERIOD_MS, () => this.followServers());
  }
}
