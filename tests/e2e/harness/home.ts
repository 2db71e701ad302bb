import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, relative, win32 } from "node:path";
import { type Environment, type Outcome, Program } from "./program.ts";
import { built, projectFolder } from "./project.ts";
import { Recorder, type Step } from "./recorder.ts";
import { until } from "./wait.ts";

/** Text and bytes are written as they are, anything else as JSON. */
export type Content = string | Uint8Array | object;

export interface HomeOptions {
  /** The user's name, and so the name of the profile folder. */
  user?: string;
  /** An IANA name; by default UTC. */
  timeZone?: string;
  /** For every program started in the home. %NAME% is expanded. */
  env?: Record<string, string>;
  /** By Windows path. */
  files?: Record<string, Content>;
  /** By key, then by value name. Numbers become REG_DWORD. */
  registry?: Record<string, Record<string, string | number>>;
}

export interface StartOptions {
  /** Written to standard input, which is then closed. Without it, standard input stays open. */
  input?: Content;
  env?: Environment;
  /** The working folder; by default the profile. */
  folder?: string;
  /** The status that the program ends with; `finished` fails on any other, with all that the program printed. */
  expectedStatus?: number;
}

/** Keeps Wine on loopback: see tests/standins/network. */
const offline = { LD_PRELOAD: built("resolver.so") };

function toBytes(content: Content): string | Uint8Array {
  return typeof content === "string" || content instanceof Uint8Array ? content : JSON.stringify(content);
}

/** The folder's entry of that name in whatever case it has, as Windows would find it. */
function entryOf(folder: string, name: string): string {
  if (existsSync(join(folder, name)) || !existsSync(folder)) return join(folder, name);
  return join(folder, readdirSync(folder).find((entry) => entry.toLowerCase() === name.toLowerCase()) ?? name);
}

/**
 * One user's computer: a fresh Wine prefix with its own screen, pointer, clipboard and pipes.
 *
 * Paths are Windows paths with either slash. They may hold %APPDATA%, %LOCALAPPDATA%, %USERPROFILE% and %TEMP%, and
 * relative ones start at the profile. An absolute Linux path means that file.
 */
export class Home {
  /** The Wine prefix, as a host path. */
  readonly prefix: string;
  readonly profile: string;
  /** Leads Linux programs to this prefix and screen. Nothing of the developer's own environment is in it. */
  readonly env: Environment;
  /** An address in 127/8 that no other home has, for servers that need a fixed port. */
  readonly loopback: string;
  readonly #holder: Program;

  static async create(options: HomeOptions = {}): Promise<Home> {
    const { PATH, HOME, TMPDIR, WINEDEBUG } = process.env;
    const env = { PATH, HOME, TMPDIR, WINEDEBUG, TZ: options.timeZone ?? "UTC", WINE_USER: options.user, ...offline };
    const holder = new Program(join(projectFolder, "scripts/lib/hold-prefix"), [], { env, cwd: projectFolder });
    try {
      await until("a Wine prefix", () => holder.stdout.endsWith("\n\n") || !holder.running);
      if (!holder.running) throw new Error(`No Wine prefix: ${holder.stderr}`);
      const home = new Home(holder);
      await home.#furnish(options);
      return home;
    } catch (error) {
      holder.endInput();
      throw error;
    }
  }

  private constructor(holder: Program) {
    this.#holder = holder;
    const lines = holder.stdout.trimEnd().split("\n");
    this.env = { ...Object.fromEntries(lines.map((line) => line.split(/=(.*)/, 2))), ...offline };
    this.prefix = this.env.WINEPREFIX ?? "";
    this.profile = `C:\\users\\${this.env.USER}`;
    const pid = holder.hostPid;
    this.loopback = [127, 1 + (pid >> 16), (pid >> 8) & 0xff, pid & 0xff].join(".");
  }

  async #furnish({ env = {}, files = {}, registry = {} }: HomeOptions): Promise<void> {
    for (const [name, value] of Object.entries(env)) this.env[name] = this.#expand(value);
    for (const [path, content] of Object.entries(files)) this.write(path, content);
    for (const [key, values] of Object.entries(registry)) {
      for (const [name, value] of Object.entries(values)) await this.setRegistry(key, name, value);
    }
    // Wine closes the desktop, and forgets the clipboard, a second after the last program on it has ended.
    const keeper = this.recorder("C:\\windows\\desktop-keeper.exe", [{ do: "stay" }]);
    keeper.start();
    await keeper.waitFor("stay");
  }

  /** Ends every program in the home and deletes it. */
  async close(): Promise<void> {
    this.#holder.endInput();
    await this.#holder.ended;
  }

  #expand(text: string): string {
    const folders: Record<string, string> = {
      USERPROFILE: this.profile,
      APPDATA: `${this.profile}\\AppData\\Roaming`,
      LOCALAPPDATA: `${this.profile}\\AppData\\Local`,
      TEMP: `${this.profile}\\AppData\\Local\\Temp`,
    };
    return text.replace(/%(\w+)%/g, (whole, name) => folders[name] ?? whole);
  }

  /** The absolute path as Windows programs write it. */
  windowsPath(path: string): string {
    if (!path.startsWith("/")) return win32.resolve(this.profile, this.#expand(path).replace(/^\\\\\?\\/, ""));
    const inDrive = relative(join(this.prefix, "drive_c"), path);
    return inDrive.startsWith("../") ? win32.resolve("Z:\\", path) : win32.resolve("C:\\", inDrive);
  }

  /** The path for Node's own file functions. */
  hostPath(path: string): string {
    const [drive, ...names] = this.windowsPath(path).split("\\");
    return names.reduce(entryOf, drive?.toUpperCase() === "Z:" ? "/" : join(this.prefix, "drive_c"));
  }

  exists(path: string): boolean {
    return existsSync(this.hostPath(path));
  }

  /** The sorted names in a folder; none when it is missing. */
  list(folder: string): string[] {
    return this.exists(folder) ? readdirSync(this.hostPath(folder)).sort() : [];
  }

  read(path: string): string {
    return readFileSync(this.hostPath(path), "utf8");
  }

  readJson<T = Record<string, unknown>>(path: string): T {
    return JSON.parse(this.read(path));
  }

  /** Writes the file, making its folders, and returns its Windows path. */
  write(path: string, content: Content): string {
    writeFileSync(this.#makeRoom(path), toBytes(content));
    return this.windowsPath(path);
  }

  /** Copies a file, making the target's folders, and returns the target's Windows path. */
  copy(source: string, target: string): string {
    copyFileSync(this.hostPath(source), this.#makeRoom(target));
    return this.windowsPath(target);
  }

  /** Deletes a file or a whole folder, if it is there. */
  remove(path: string): void {
    rmSync(this.hostPath(path), { force: true, recursive: true });
  }

  #makeRoom(path: string): string {
    const file = this.hostPath(path);
    mkdirSync(dirname(file), { recursive: true });
    // These are hard links that all prefixes share.
    if (file.startsWith(join(this.prefix, "drive_c/windows/"))) rmSync(file, { force: true });
    return file;
  }

  async setRegistry(key: string, name: string, value: string | number | Buffer): Promise<void> {
    const type = Buffer.isBuffer(value) ? "REG_BINARY" : typeof value === "number" ? "REG_DWORD" : "REG_SZ";
    const data = Buffer.isBuffer(value) ? value.toString("hex") : this.#expand(`${value}`);
    const outcome = await this.run("reg", ["add", key, "/f", "/v", name, "/t", type, "/d", data]);
    if (outcome.status !== 0) throw new Error(`Cannot set ${key}\\${name}: ${outcome.stdout}${outcome.stderr}`);
  }

  /** The value as `reg query` prints it, or undefined when there is none. */
  async readRegistry(key: string, name: string): Promise<string | undefined> {
    const { stdout } = await this.run("reg", ["query", key, "/v", name]);
    return / {4}REG_\w+ {4}([^\r\n]*)/.exec(stdout)?.[1];
  }

  /** Starts a Windows program, given by its path or, like "cmd", by its bare name. */
  start(exe: string, args: string[] = [], options: StartOptions = {}): Program {
    return this.startOnHost("wine", [/[\\/]/.test(exe) ? this.windowsPath(exe) : exe, ...args], options);
  }

  /** Runs a Windows program to its end. */
  run(exe: string, args: string[] = [], options: StartOptions = {}): Promise<Outcome> {
    return this.start(exe, args, { input: "", ...options }).finished();
  }

  /** Starts a Linux program, such as xdotool, that is to work on this prefix or screen. */
  startOnHost(command: string, args: string[], options: StartOptions = {}): Program {
    const { input, env, folder = ".", expectedStatus } = options;
    const program = new Program(command, args, {
      env: { ...this.env, ...env },
      cwd: this.hostPath(folder),
      expectedStatus,
    });
    if (input !== undefined) {
      program.write(toBytes(input));
      program.endInput();
    }
    return program;
  }

  /** Puts the recording program at `path`, where it plays `steps` whenever it is started. */
  recorder(path: string, steps: Step[] = []): Recorder {
    return new Recorder(this, path, steps);
  }
}
