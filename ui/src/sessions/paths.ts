// Where a path that an agent names lands, as Windows takes it, and how two paths compare there.
//
// A relative path starts in the request's folder. Either slash parts a path, runs of them count as one, and "." and
// ".." are resolved by the text alone, as Windows and the agents resolve them: "x/../a.txt" is a.txt even where there
// is no x, and ".." goes no higher than the root.

/** With forward slashes only. */
export const slashed = (path: string) => path.replaceAll("\\", "/");

/** A path resolved, as its root and the parts after it. */
interface Landing {
  /** "C:", "//server/share", "/" for a root of no drive, or "" for a folder that is not known. */
  root: string;
  parts: string[];
}

/**
 * A device, or a path that Windows takes as written, without resolving it: "\\?\", "\\.\" and "\??\". What such a
 * path names is not told by its text.
 */
const DEVICE = /^(?:[\\/]{2}[?.]|[\\/]\?\?)(?:[\\/]|$)/;
const SERVER_SHARE = /^[\\/]{2}([^\\/]+)[\\/]+([^\\/]+)/;

function resolved(root: string, rest: string, start: string[] = []): Landing {
  const parts = [...start];
  for (const part of slashed(rest).split("/")) {
    if (part === "" || part === ".") continue;
    if (part !== "..") parts.push(part);
    else if (parts.length > 0 && parts.at(-1) !== "..") parts.pop();
    // Above a folder that is not known, it stays; above a root, there is nothing.
    else if (root === "") parts.push(part);
  }
  return { root, parts };
}

/**
 * Where a path lands when it is taken in the folder, or null when its text does not tell: a device, a share without
 * its name, or "D:notes", which starts in whatever folder that drive was last in.
 */
function landing(path: string, folder: string): Landing | null {
  if (DEVICE.test(path)) return null;
  if (/^[a-z]:/i.test(path)) return /^..[\\/]/.test(path) ? resolved(path.slice(0, 2), path.slice(2)) : null;
  if (/^[\\/]{2}/.test(path)) {
    const [whole, server = "", share = ""] = SERVER_SHARE.exec(path) ?? [];
    const named = whole !== undefined && ![server, share].some((part) => part === "." || part === "..");
    return named ? resolved(`//${server}/${share}`, path.slice(whole.length)) : null;
  }
  const base = folder === "" ? { root: "", parts: [] } : landing(folder, "");
  if (base === null) return null;
  // A path from a slash starts at the root of the folder's drive or share.
  if (/^[\\/]/.test(path)) return resolved(base.root || "/", path);
  return resolved(base.root, path, base.parts);
}

/** The path, taken in the folder, as the whole path of where it lands; null when its text does not tell. */
export function landedPath(path: string, folder: string): string | null {
  const place = landing(path, folder);
  if (place === null) return null;
  const parts = place.parts.join("/");
  return place.root === "" ? parts : `${place.root.replace(/\/$/, "")}/${parts}`;
}

/**
 * A part of a path as Windows names the file: a stream, after a colon, is one of the file before it, and the dots and
 * spaces at its end go.
 */
const fileName = (part: string) => part.replace(/:.*/s, "").replace(/[. ]+$/, "");

/**
 * The file that a path names, taken in the folder, by which every path that may name the same file is known; null
 * when its text does not tell which it is. Looser than Windows where unsure, so that two names of one file are never
 * told apart: the dots and spaces at the end of every part go, and letters compare in upper case, in which Windows
 * compares them and takes "ı" and "ſ" for "I" and "S".
 */
export function fileKey(path: string, folder: string): string | null {
  const place = landing(path, folder);
  if (place === null) return null;
  const parts = place.parts.map((part) => (part === ".." ? part : fileName(part))).filter((part) => part !== "");
  return JSON.stringify([place.root, ...parts].map((part) => part.toUpperCase()));
}

/** The file that Windows opens for a path, which may differ from its last part as written. */
export function windowsFile(path: string): string {
  const start = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"), /^[a-z]:/i.test(path) ? 1 : -1) + 1;
  return path.slice(0, start) + fileName(path.slice(start));
}

/**
 * Two parts of paths that are surely one name to Windows: alike in either case. Letters that only one case joins, as
 * the Kelvin sign and "k", may be two.
 */
const sameName = (one: string, other: string) =>
  one.toLowerCase() === other.toLowerCase() && one.toUpperCase() === other.toUpperCase();

/**
 * Whether the path lands in the folder, or is the folder. Stricter than Windows where unsure, so that a path outside
 * is never taken for one inside: parts compare as written, but for their letters' case. A path from the user's home
 * ("~") and one whose text does not tell where it lands are outside.
 */
export function insideFolder(path: string, folder: string): boolean {
  // A folder of slashes alone holds no project: every whole path lies outside it.
  const known = /^[\\/]*$/.test(folder) ? "" : folder;
  const place = path.startsWith("~") ? null : landing(path, known);
  const root = known === "" ? { root: "", parts: [] } : landing(known, "");
  if (place === null || root === null || place.parts[0] === "..") return false;
  const parts = [place.root, ...place.parts];
  return [root.root, ...root.parts].every((part, at) => sameName(part, parts[at] ?? ""));
}

/** The path from the folder on when it begins with the folder, in either case and with either slash; else all of it. */
export function relativePath(path: string, folder: string): string {
  const prefix = slashed(folder).replace(/\/?$/, "/");
  const inside = folder !== "" && slashed(path.slice(0, prefix.length)).toLowerCase() === prefix.toLowerCase();
  return inside ? slashed(path.slice(prefix.length)) : path;
}
