import { distinctFolders, sameFolder } from "./folders.ts";
import type { Servers } from "./servers.tsx";

/** One opening of the form that saves a command: first the folder is chosen, then the command. */
export class CommandForm {
  projects: string[] = [];
  folder: string | null = null;
  refused = false;
  private suggested: string[] = [];

  constructor(readonly model: Servers) {
    this.findProjects();
  }

  /** Without those that are saved for the folder already. */
  get suggestions(): string[] {
    const saved = this.model.commands.filter(({ folder }) => sameFolder(folder, this.folder ?? ""));
    return this.suggested.filter((suggestion) => !saved.some(({ command }) => command === suggestion));
  }

  async choose(folder: string): Promise<void> {
    const { store } = this.model;
    this.folder = folder;
    store.notify();
    this.suggested = (await store.api.commandSuggestions(folder)) ?? [];
    store.notify();
  }

  async browse(): Promise<void> {
    const folder = await this.model.pickFolder();
    if (folder) await this.choose(folder);
  }

  async save(text: string): Promise<void> {
    const { model, folder } = this;
    const command = text.trim();
    if (command === "" || folder === null) return;
    this.refused = !(await model.store.api.commandAdd(command, folder));
    if (this.refused) return model.store.notify();
    await model.listCommands();
    if (model.form === this) model.closeForm();
  }

  private async findProjects(): Promise<void> {
    const { store, folders } = this.model;
    const projects = folders.map(async (folder) => (await store.api.projectFolder(folder)) || folder);
    this.projects = distinctFolders(await Promise.all(projects));
    store.notify();
  }
}
