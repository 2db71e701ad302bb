import { join, resolve } from "node:path";

export const projectFolder = resolve(import.meta.dirname, "../../..");
export const buildFolder = join(projectFolder, "build/windows");
export const screenshotFolder = join(projectFolder, "build/screenshots");

/** The host path of an executable of the Windows build. */
export function built(name: string): string {
  return join(buildFolder, "bin", name);
}
