export const sameFolder = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

/** Of the spellings of one folder, the first stays. */
export function distinctFolders(folders: string[]): string[] {
  return folders.filter((folder, index) => folders.findIndex((other) => sameFolder(other, folder)) === index);
}
