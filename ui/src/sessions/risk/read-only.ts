// Whether a command certainly only reads. The shell is not known, so whatever any of bash, PowerShell and cmd could
// take for more than plain words fails the test. A wrong "no" costs the user a closer look; a wrong "yes" costs trust.

import { SECRET_FILE_PATTERN } from "./patterns.ts";

const NOT_PLAIN = [
  // Redirection, substitution, sub-expressions and script blocks.
  /[<>`(){}]/,
  /(?<!&)&(?!&)/,
  // Control characters and unusual blanks, which end a word or a line in one shell and not in the next.
  /(?!\r?\n| )[\s\p{C}]/u,
  // Quoting that spells out any character: "$'\x2e'" is a dot.
  /\$'/,
];

/** Opening a network share signs in to its host, wherever the path stands: after an option, in a list, or escaped. */
const NETWORK_PATH = /[\\/]{2}[\w?.]/;
const withoutEscapes = (text: string) => text.replace(/["'‘-„^]/g, "");

const words = (list: string) => new Set(list.split(" "));

const READ_ONLY_COMMANDS = words(
  "ls dir pwd cat type head tail wc which where whoami date echo tree stat file du df rg grep findstr " +
    "get-content get-childitem get-location select-string gc gci",
);

/** Only "-C" may come first ("-c" sets any option), and only with a folder that is surely one word. */
const GIT_FOLDER = /^-C (["']?)[^ "'$]*[^ "'$\\^]\1 /;
const READ_ONLY_GIT = /^(?:(?:status|diff|log|show|rev-parse|blame|ls-files|describe)(?: |$)|remote -v$)/i;

/** What makes a reading program write or run something. A variable could hold any of it. */
const WRITING_OPTIONS = new Map([
  ["git", /\$| --(?:ou|ext)/],
  ["rg", /\$| --(?:pre(?!tty)|hostname-bin)/],
  ["tree", /\$| -\w*[oR]/],
  ["file", /\$| -\w*C| --co/],
  ["date", /\$| -[uR]*s| --s|date(?: -\S+)* \d/i],
]);

/**
 * Known programs only: to another "-v" means verbose and "version" is a file, and a script may ignore both. Some run
 * a file of the project first, whatever they are asked: yarn the one its settings name, pytest its conftest.py.
 */
const VERSION_QUERY = new Map([
  [
    "--version",
    words(
      "node npm npx pnpm bun deno tsc python python3 py pip pip3 uv poetry ruff cargo rustc rustup " +
        "java javac dotnet ruby gem php composer perl gcc g++ clang clang++ cmake ninja make git gh docker " +
        "terraform aws az bash pwsh code claude codex jq psql sqlite3",
    ),
  ],
  ["-v", words("node npm npx pnpm bun tsc ruby gem php perl gcc g++ clang make git docker terraform")],
  ["-V", words("python python3 py pip pip3 uv deno cargo rustc rustup psql")],
  ["version", words("go git gh docker kubectl helm terraform npm az")],
]);

const splitCommand = (text: string) =>
  text
    .split(/&&|\|\||[;|\n]/)
    .map((part) => part.trim())
    .filter((part) => part !== "");

/** `unquoted` is the whole command: a separator may have been quoted, and then a part's options lie beyond it. */
function partOnlyReads(part: string, unquoted: string): boolean {
  const [name = "", ...args] = part.split(" ");
  const program = name.toLowerCase().replace(/\.exe$/, "");
  const rest = args.join(" ");
  if (VERSION_QUERY.get(rest)?.has(program)) return true;
  if (WRITING_OPTIONS.get(program)?.test(unquoted)) return false;
  return program === "git" ? READ_ONLY_GIT.test(rest.replace(GIT_FOLDER, "")) : READ_ONLY_COMMANDS.has(program);
}

/** Names that the secret file pattern calls secret, one of each kind, for what a wildcard may open. */
const SECRET_NAMES = [
  ".env",
  ".env.local",
  "id_rsa",
  "id_ed25519",
  "id_ecdsa",
  ".npmrc",
  ".pypirc",
  ".netrc",
  ".git-credentials",
  ".credentials.json",
  "auth.json",
  "key.pem",
  "key.pfx",
  "key.p12",
  "vault.kdbx",
  ".aws/credentials",
];

/** Any character, a run of them, or one of a set, within one folder. */
function wildcardPattern(segments: string[]): RegExp {
  const source = segments
    .join("/")
    .split(/(\*|\?|\[[^\]]*\])/)
    .map((piece, at) => {
      if (at % 2 === 0) return piece.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
      return piece === "*" ? "[^/]*" : "[^/]";
    })
    .join("");
  return new RegExp(`^${source}$`, "i");
}

/** Whether a word with a wildcard could name a secret file: its last folders and name are matched with one's. */
function mayOpenSecret(word: string): boolean {
  if (!/[*?[]/.test(word)) return false;
  const segments = word.replaceAll("\\", "/").split("/");
  return SECRET_NAMES.some((name) => wildcardPattern(segments.slice(-name.split("/").length)).test(name));
}

/** Windows opens a file whose name ends in dots, or in the name of its main stream, as the file itself. */
const WINDOWS_NAME_END = /(?:\.+|::\$data)+(?=[\s;|&)\\/]|$)/gi;

/**
 * A secret file's name may be broken up by quotes, stand next to a wildcard or in a list, end as Windows ignores, or
 * match a wildcard.
 */
const hidesSecret = (unquoted: string, text: string) =>
  SECRET_FILE_PATTERN.test(unquoted.replace(/\.?[*?,]/g, " ").replace(WINDOWS_NAME_END, " ")) ||
  withoutEscapes(text)
    .split(/[ ,;|&=:]/)
    .some(mayOpenSecret);

/** `text` is trimmed, with single spaces between its words. */
export function onlyReads(text: string): boolean {
  const unquoted = text.replace(/["'‘-„\\^]/g, "");
  if (NOT_PLAIN.some((pattern) => pattern.test(text)) || NETWORK_PATH.test(withoutEscapes(text))) return false;
  if (hidesSecret(unquoted, text)) return false;
  const parts = splitCommand(text);
  return parts.length > 0 && parts.every((part) => partOnlyReads(part, unquoted));
}
