// Search, open windows, development servers and saved commands.

import type { Caller } from "./caller.ts";

export type SearchKind = "all" | "apps" | "files" | "images" | "folders";

export interface SearchRow {
  id: string;
  name: string;
  kind: "app" | "file" | "folder" | "image";
  /** The containing folder, shortened for display; empty for an app. */
  place: string;
}

export interface SearchReply {
  rows: SearchRow[];
  /** The index has walked every drive once. */
  ready: boolean;
  /** Entries in the index. */
  count: number;
}

export interface WindowEntry {
  id: string;
  title: string;
  app: string;
  /** A data URL. */
  icon: string | null;
  minimized: boolean;
  front: boolean;
}

export interface ServerEntry {
  id: string;
  port: number;
  name: string;
  folder: string;
  program: string;
  /** Unix milliseconds; 0 when unknown. */
  since: number;
  /** Bytes. */
  memory: number;
}

export interface SavedCommand {
  id: string;
  command: string;
  folder: string;
}

export const launcherCalls = (call: Caller) => ({
  search: (text: string, kind: SearchKind) => call.logged<SearchReply>("search_query", { text, kind }),
  searchOpen: (id: string) => call.logged<boolean>("search_open", { id }),
  searchShow: (id: string) => call.logged<boolean>("search_show", { id }),
  /** A data URL. */
  searchIcon: (id: string) => call.logged<string>("search_icon", { id }),

  windows: () => call.logged<WindowEntry[]>("windows_list"),
  /** A data URL. */
  windowPicture: (id: string) => call.logged<string>("window_picture", { id }),
  windowShow: (id: string) => call.logged<boolean>("window_show", { id }),
  windowClose: (id: string) => call.logged<boolean>("window_close", { id }),

  servers: () => call.logged<ServerEntry[]>("servers_list"),
  serverStop: (id: string) => call.logged<boolean>("server_stop", { id }),

  commands: () => call.logged<SavedCommand[]>("commands_list"),
  commandSuggestions: (folder: string) => call.logged<string[]>("command_suggestions", { folder }),
  commandAdd: (command: string, folder: string) => call.logged<boolean>("command_add", { command, folder }),
  commandRemove: (id: string) => call.logged("command_remove", { id }),
  commandRun: (id: string) => call.logged<boolean>("command_run", { id }),
  projectFolder: (folder: string) => call.logged<string>("project_folder", { folder }),
});
