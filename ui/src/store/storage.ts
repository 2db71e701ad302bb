export type StorageKey = `quillet.${string}`;

/** Holds the version that is being installed, so that the next start can tell that it is in place. */
export const UPDATING_KEY: StorageKey = "quillet.updating";

/** The page's local storage, as JSON. Never throws: storage that is full or refused just keeps nothing. */
export const storage = {
  /** Null when absent or not JSON. The value may have any shape: check it. */
  read(key: StorageKey): unknown {
    return quietly(() => JSON.parse(localStorage.getItem(key) ?? "null"));
  },

  write(key: StorageKey, value: unknown): void {
    quietly(() => localStorage.setItem(key, JSON.stringify(value)));
  },

  remove(key: StorageKey): void {
    quietly(() => localStorage.removeItem(key));
  },
};

function quietly(access: () => unknown): unknown {
  try {
    return access();
  } catch {
    return null;
  }
}
