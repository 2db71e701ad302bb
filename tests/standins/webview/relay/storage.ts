// The page's local storage, kept in the web view's data folder so that it outlasts the browser and the port.

import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { join } from "node:path";

export type StoredItems = Record<string, string>;

const FILE_NAME = "local-storage.json";

export function loadStorage(dataFolder: string): StoredItems {
  const file = join(dataFolder, FILE_NAME);
  return existsSync(file) ? JSON.parse(readFileSync(file, "utf8")) : {};
}

export function saveStorage(dataFolder: string, items: StoredItems): void {
  const file = join(dataFolder, FILE_NAME);
  mkdirSync(dataFolder, { recursive: true });
  writeFileSync(`${file}.new`, JSON.stringify(items));
  renameSync(`${file}.new`, file);
}
