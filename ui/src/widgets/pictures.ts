import { useLayoutEffect, useState } from "preact/hooks";

const MOST_PICTURES = 60;

type LoadPicture = () => Promise<string | null | undefined>;

interface Entry {
  /** Absent until the program has answered; empty when there is no picture. */
  picture?: string;
  loaded: Promise<string>;
}

/** Pictures by key, each asked for once. Past its limit the cache starts over. */
export class PictureCache {
  readonly #entries = new Map<string, Entry>();

  constructor(readonly limit = MOST_PICTURES) {}

  /** The picture's address if it has arrived, empty if there is none. */
  peek(key: string): string | undefined {
    return this.#entries.get(key)?.picture;
  }

  /** Never fails: a picture that cannot be loaded is empty. */
  get(key: string, load: LoadPicture): Promise<string> {
    const known = this.#entries.get(key);
    if (known) return known.loaded;

    if (this.#entries.size > this.limit) this.#entries.clear();
    const settle = (picture: string | null | undefined) => {
      entry.picture = picture ?? "";
      return entry.picture;
    };
    const entry: Entry = { loaded: load().then(settle, () => settle("")) };
    this.#entries.set(key, entry);
    return entry.loaded;
  }
}

/**
 * The picture for a key: undefined while it loads, empty when there is none. A null key asks for nothing. A view keeps
 * its picture when the cache starts over, so more views than the cache holds do not load each other's away for ever.
 */
export function usePicture(cache: PictureCache, key: string | null, load: LoadPicture): string | undefined {
  const [held, setHeld] = useState<{ key: string; picture: string }>();

  // The key stands for what `load` fetches, so a new function alone is no reason to ask again.
  useLayoutEffect(() => {
    if (key === null) return undefined;
    let wanted = true;
    void cache.get(key, load).then((picture) => wanted && setHeld({ key, picture }));
    return () => {
      wanted = false;
    };
  }, [cache, key]);

  if (key === null) return "";
  return held?.key === key ? held.picture : cache.peek(key);
}
