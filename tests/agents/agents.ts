// The real agents that the island answers, as each of them is set up to work offline against the scripted model: the
// pinned version, how it is told where the model is, how it is run so that it asks before a shell command, and the
// file in which Quillet connects it. Of those that the island only shows, Gemini CLI runs its tools as the model calls
// them, and Amp is run as far as it runs offline.

import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { homedir } from "node:os";
import { basename, dirname, join } from "node:path";
import type { ToolCall } from "./model.ts";
import type { ServerPlan } from "./plan.ts";

/** The model's port. Each agent has a network namespace, and so a loopback, of its own. */
export const modelPort = 8080;
const modelAddress = `http://127.0.0.1:${modelPort}`;

export interface Run {
  /** The agent's home, in which its own configuration lies. */
  home: string;
  /** The folder that it works in. */
  folder: string;
  prompt: string;
}

/** An agent as the check installs, connects and runs it. */
export interface Peer {
  /** Quillet's name for it. */
  id: string;
  name: string;
  npm: string;
  version: string;
  /** The executable among the package's bins. */
  bin: string;
  /** Where Quillet's installer writes the connection, from the user's profile; the agent reads it there in its home. */
  connection: string;
  /** Whether Quillet writes it through the Claude Code connection, rather than that of the agents' panel. */
  claudeConnection?: boolean;
  /** Writes whatever else the agent needs into its home, such as the model's address. */
  configure(run: Run): void;
  args(run: Run): string[];
  env(run: Run): Record<string, string>;
  /** For an agent that runs as a server and is driven through its HTTP API. */
  server?: (run: Run) => ServerPlan;
  /** How long its start may take, past that of the others. */
  startMs?: number;
  /** Whether it starts the helper without waiting for it, so that the helper may outlive it. */
  leavesHelpers?: boolean;
}

/** One of the model's calls in a turn that the check follows, and the line that the agent's row shows while it runs. */
export interface Step {
  call: ToolCall;
  line: string;
}

/** A turn of calls of the agent's own tools, one after another, in a folder that holds notes.txt. */
export interface ToolTurn {
  steps: Step[];
  /** The row's line once the turn is done: the count of the files changed, or the answer. */
  ending: string;
  /** The files that the turn writes, by name, and what they hold after it. Its shell makes the marker. */
  writes?: Record<string, string>;
}

/** The text that the model gives as its answer once its tools are done. */
export const finalReply = "The marker is done.";

/** An agent that the island answers: it asks before the model's shell command runs. */
export interface Agent extends Peer {
  /** The shell tool, by the name under which the agent offers it to the model, and the arguments of a call of it. */
  tool: string;
  toolArguments(command: string): Record<string, unknown>;
  /** Whether the agent tells the model why a call of the tool was refused. OpenCode ends its turn there instead. */
  tellsModelOfDenial: boolean;
  /** Its tools that make a new file and that replace a text in one, for an agent whose edits are checked. */
  fileTools?: {
    create(path: string, text: string): ToolCall;
    edit(path: string, before: string, after: string): ToolCall;
    /** Whether it tells of an edit's input once the edit is done, from which the agents panel counts its lines. */
    counted: boolean;
  };
  /** Its read, write, edit, search and shell tools, each followed on its row in the agents panel. */
  turn?: (folder: string) => ToolTurn;
  /** For an agent that changes files by a patch of its own form: the call that applies one, in this folder or another. */
  patchTool?: (patch: string, folder?: string) => ToolCall;
}

/** What the turns that change files leave. */
const edited = { "new.txt": "hello\nworld\n", "notes.txt": "one\n2\nzwei\nthree\n" };

/** The row's line after a tool that failed. */
const failedLine = "The last step failed, trying again";

function writeIn(folder: string, path: string, content: string): void {
  const file = join(folder, path);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, content);
}

export const claudeCode: Agent = {
  id: "claude",
  name: "Claude Code",
  npm: "@anthropic-ai/claude-code",
  version: "2.1.358",
  bin: "claude",
  connection: ".claude/settings.json",
  claudeConnection: true,
  tool: "Bash",
  toolArguments: (command) => ({ command, description: "Make the marker file" }),
  configure: () => {},
  // In print mode with the default permissions, a shell command is asked for through the PermissionRequest hook.
  args: ({ prompt }) => ["-p", prompt, "--permission-mode", "default"],
  env: () => ({
    ANTHROPIC_BASE_URL: modelAddress,
    ANTHROPIC_API_KEY: "scripted",
    CLAUDE_CODE_DISABLE_NONESSENTIAL_TRAFFIC: "1",
  }),
  tellsModelOfDenial: true,
  turn: (folder) => ({
    steps: [
      { call: { tool: "Read", arguments: { file_path: join(folder, "notes.txt") } }, line: "Reading notes.txt" },
      { call: { tool: "Read", arguments: { file_path: join(folder, "gone.txt") } }, line: failedLine },
      // This version offers no search tool of its own: it searches through its shell.
      {
        call: { tool: "Bash", arguments: { command: "grep -n two notes.txt", description: "Find two in the notes" } },
        line: "Find two in the notes",
      },
      {
        call: { tool: "Write", arguments: { file_path: join(folder, "new.txt"), content: "hello\nworld\n" } },
        line: "Editing new.txt",
      },
      {
        call: {
          tool: "Edit",
          arguments: { file_path: join(folder, "notes.txt"), old_string: "two", new_string: "2\nzwei" },
        },
        line: "Editing notes.txt",
      },
      {
        call: { tool: "Bash", arguments: { command: "touch marker", description: "Make the marker" } },
        line: "Make the marker",
      },
    ],
    ending: "2 files changed, +4 −1",
    writes: edited,
  }),
};

/** Codex's shell applying a patch of the lines given, in the folder. */
const codexPatch = (workdir: string, ...lines: string[]): ToolCall => ({
  tool: "exec_command",
  arguments: { cmd: `apply_patch <<'EOF'\n*** Begin Patch\n${lines.join("\n")}\n*** End Patch\nEOF\n`, workdir },
});

export const codex: Agent = {
  id: "codex",
  name: "Codex",
  npm: "@openai/codex",
  version: "0.177.3",
  bin: "codex",
  connection: ".codex/hooks.json",
  tool: "exec_command",
  // A read-only sandbox asks before a command that wants to run outside it.
  toolArguments: (cmd) => ({ cmd, sandbox_permissions: "require_escalated", justification: "Make the marker file" }),
  configure: ({ home }) =>
    writeIn(
      home,
      ".codex/config.toml",
      [
        'model = "scripted"',
        'model_provider = "scripted"',
        'approval_policy = "on-request"',
        'sandbox_mode = "read-only"',
        "",
        "[model_providers.scripted]",
        'name = "Scripted"',
        `base_url = "${modelAddress}/v1"`,
        'wire_api = "responses"',
        "",
      ].join("\n"),
    ),
  // Hooks run only once trusted: the interface asks for a review, and `exec` needs to be told.
  args: ({ prompt }) => ["exec", "--dangerously-bypass-hook-trust", "--skip-git-repo-check", prompt],
  // Codex will not make its helper links under the system's temporary folder, so the home is elsewhere.
  env: ({ home }) => ({ CODEX_HOME: join(home, ".codex") }),
  tellsModelOfDenial: true,
  // It reads and searches through its shell, and writes and edits by patches that its shell hands to its own tool;
  // under the read-only sandbox each patch asks first.
  turn: (folder) => ({
    steps: [
      { call: { tool: "exec_command", arguments: { cmd: "cat notes.txt", workdir: folder } }, line: "cat notes.txt" },
      {
        call: { tool: "exec_command", arguments: { cmd: "grep -n two notes.txt", workdir: folder } },
        line: "grep -n two notes.txt",
      },
      { call: codexPatch(folder, "*** Add File: new.txt", "+hello", "+world"), line: "Editing new.txt" },
      {
        call: codexPatch(folder, "*** Update File: notes.txt", "@@", " one", "-two", "+2", "+zwei", " three"),
        line: "Editing notes.txt",
      },
      {
        call: {
          tool: "exec_command",
          arguments: {
            cmd: "touch marker",
            workdir: folder,
            sandbox_permissions: "require_escalated",
            justification: "Make the marker",
          },
        },
        line: "touch marker",
      },
    ],
    ending: "2 files changed, +4 −1",
    writes: edited,
  }),
  // Through its shell, which hands the patch to its own tool; the read-only sandbox asks before any file is written.
  // Its shell applies the patch in the folder that it is given, which the request for it does not name.
  patchTool: (patch, workdir) => ({
    tool: "exec_command",
    arguments: { cmd: `apply_patch <<'EOF'\n${patch}\nEOF\n`, ...(workdir && { workdir }) },
  }),
};

export const copilot: Agent = {
  id: "copilot",
  name: "GitHub Copilot CLI",
  npm: "@github/copilot",
  version: "1.0.102",
  bin: "copilot",
  connection: ".copilot/hooks/quillet.json",
  tool: "bash",
  toolArguments: (command) => ({ command, description: "Make the marker file" }),
  configure: () => {},
  // Its full-screen interface stalls without a real terminal; a prompt alone runs to its end.
  args: ({ prompt }) => ["-p", prompt],
  env: () => ({ COPILOT_OFFLINE: "true", COPILOT_PROVIDER_BASE_URL: `${modelAddress}/v1`, COPILOT_MODEL: "scripted" }),
  tellsModelOfDenial: true,
  fileTools: {
    create: (path, text) => ({ tool: "create", arguments: { path, file_text: text } }),
    edit: (path, before, after) => ({ tool: "edit", arguments: { path, old_str: before, new_str: after } }),
    counted: true,
  },
  turn: (folder) => ({
    steps: [
      { call: { tool: "view", arguments: { path: join(folder, "notes.txt") } }, line: "Reading notes.txt" },
      { call: { tool: "view", arguments: { path: join(folder, "gone.txt") } }, line: failedLine },
      { call: { tool: "grep", arguments: { pattern: "tw[o]", path: folder } }, line: "Searching tw[o]" },
      // A file in a folder that is not there: it fails without asking, and is not counted.
      {
        call: { tool: "create", arguments: { path: join(folder, "docs/new dir/readme.md"), file_text: "# Readme\n" } },
        line: failedLine,
      },
      {
        call: { tool: "create", arguments: { path: join(folder, "new.txt"), file_text: "hello\nworld\n" } },
        line: "Editing new.txt",
      },
      {
        call: { tool: "edit", arguments: { path: join(folder, "notes.txt"), old_str: "two", new_str: "2\nzwei" } },
        line: "Editing notes.txt",
      },
      {
        call: { tool: "bash", arguments: { command: "touch marker", description: "Make the marker" } },
        line: "Make the marker",
      },
    ],
    ending: "2 files changed, +4 −1",
    writes: edited,
  }),
};

const openCodePort = 4096;

export const openCode: Agent = {
  id: "opencode",
  name: "OpenCode",
  npm: "opencode-ai",
  version: "1.19.5",
  bin: "opencode",
  connection: ".config/opencode/plugins/quillet.js",
  tool: "bash",
  toolArguments: (command) => ({ command, description: "Make the marker file" }),
  configure: ({ home }) => {
    const provider = {
      npm: "@ai-sdk/openai-compatible",
      name: "Scripted",
      options: { baseURL: `${modelAddress}/v1`, apiKey: "scripted" },
      models: { scripted: { name: "Scripted" } },
    };
    // Left to itself, OpenCode runs shell commands and changes files without asking. Its `write` asks as an edit.
    const config = {
      provider: { scripted: provider },
      model: "scripted/scripted",
      permission: { bash: "ask", edit: "ask" },
      autoupdate: false,
      share: "disabled",
    };
    writeIn(home, ".config/opencode/opencode.json", JSON.stringify(config, null, 2));
  },
  // `run` refuses a permission at once; `serve` and the full-screen interface wait for an answer.
  args: () => ["serve", "--port", `${openCodePort}`, "--hostname", "127.0.0.1", "--print-logs"],
  // At its start it installs the package that plugins import, which offline takes some 70 s to fail. The model's
  // server stands in for the registry, and refuses at once.
  env: () => ({ npm_config_registry: `${modelAddress}/` }),
  server: ({ prompt }) => ({ port: openCodePort, prompt }),
  tellsModelOfDenial: false,
  fileTools: {
    create: (filePath, content) => ({ tool: "write", arguments: { filePath, content } }),
    edit: (filePath, oldString, newString) => ({ tool: "edit", arguments: { filePath, oldString, newString } }),
    counted: true,
  },
  turn: (folder) => ({
    steps: [
      { call: { tool: "read", arguments: { filePath: join(folder, "notes.txt") } }, line: "Reading notes.txt" },
      // A tool that it lacks: it runs its own tool "invalid" in its place.
      { call: { tool: "list", arguments: { path: folder } }, line: failedLine },
      { call: { tool: "grep", arguments: { pattern: "tw[o]", path: folder } }, line: "Searching tw[o]" },
      { call: { tool: "read", arguments: { filePath: join(folder, "gone.txt") } }, line: failedLine },
      {
        call: { tool: "write", arguments: { filePath: join(folder, "new.txt"), content: "hello\nworld\n" } },
        line: "Editing new.txt",
      },
      {
        call: {
          tool: "edit",
          arguments: { filePath: join(folder, "notes.txt"), oldString: "two", newString: "2\nzwei" },
        },
        line: "Editing notes.txt",
      },
      {
        call: { tool: "bash", arguments: { command: "touch marker", description: "Make the marker" } },
        line: "Make the marker",
      },
    ],
    ending: "2 files changed, +4 −1",
    writes: edited,
  }),
  startMs: 30_000,
};

export const agents = [claudeCode, codex, copilot, openCode];

/** An agent that the island only shows, which runs its own tools as the model calls them, without asking. */
export interface ShownAgent extends Peer {
  /** Turns of its read, write, edit, search and shell tools, each turn a run of its own, followed on its row. */
  turns: ((folder: string) => ToolTurn)[];
}

/** PowerShell needs its call operator to run a quoted path; the check's shell is sh, which needs none. */
const withoutCallOperator = (command: unknown) => (typeof command === "string" ? command.replace(/^& /, "") : command);

export const gemini: ShownAgent = {
  id: "gemini",
  name: "Gemini CLI",
  npm: "@google/gemini-cli",
  version: "0.72.0",
  bin: "gemini",
  connection: ".gemini/settings.json",
  // The connection is its settings file, which also says how it signs in: with a key, at the address that the
  // environment gives. Its hook commands are written for PowerShell, which it runs them with on Windows.
  configure: ({ home }) => {
    const file = join(home, ".gemini/settings.json");
    const settings = JSON.parse(readFileSync(file, "utf8"));
    for (const groups of Object.values<{ hooks: { command: unknown }[] }[]>(settings.hooks)) {
      for (const entry of groups.flatMap((group) => group.hooks)) entry.command = withoutCallOperator(entry.command);
    }
    settings.security = { auth: { selectedType: "gemini-api-key" } };
    settings.privacy = { usageStatisticsEnabled: false };
    writeFileSync(file, JSON.stringify(settings, null, 2));
  },
  // Without a model named, it asks a side model which of its own to use first.
  args: ({ prompt }) => ["-p", prompt, "--approval-mode", "yolo", "-m", "scripted"],
  env: () => ({
    GEMINI_API_KEY: "scripted",
    GOOGLE_GEMINI_BASE_URL: modelAddress,
    // In a folder it does not trust, it asks before every tool, whatever the approval mode.
    GEMINI_CLI_TRUST_WORKSPACE: "true",
  }),
  // One turn ends with its answer, which the row shows only when the turn changed no file; the other with the count.
  turns: [
    (folder) => ({
      steps: [
        { call: { tool: "read_file", arguments: { file_path: join(folder, "notes.txt") } }, line: "Reading notes.txt" },
        { call: { tool: "read_file", arguments: { file_path: join(folder, "gone.txt") } }, line: failedLine },
        { call: { tool: "list_directory", arguments: { dir_path: folder } }, line: `Searching ${basename(folder)}` },
        { call: { tool: "glob", arguments: { pattern: "*.txt" } }, line: "Searching *.txt" },
        { call: { tool: "grep_search", arguments: { pattern: "two" } }, line: "Searching two" },
        // Offline, it refuses the address before it fetches anything: the fetch fails.
        {
          call: { tool: "web_fetch", arguments: { prompt: "Summarise https://example.test/notes" } },
          line: failedLine,
        },
        {
          call: { tool: "run_shell_command", arguments: { command: "touch marker", description: "Make the marker" } },
          line: "Make the marker",
        },
      ],
      ending: finalReply,
    }),
    (folder) => ({
      steps: [
        {
          call: { tool: "write_file", arguments: { file_path: join(folder, "new.txt"), content: "hello\nworld\n" } },
          line: "Editing new.txt",
        },
        // Its old text is not in the file: the edit fails, and is not counted.
        {
          call: {
            tool: "replace",
            arguments: {
              file_path: join(folder, "notes.txt"),
              old_string: "four",
              new_string: "4",
              instruction: "Write four as a digit",
            },
          },
          line: failedLine,
        },
        {
          call: {
            tool: "replace",
            arguments: {
              file_path: join(folder, "notes.txt"),
              old_string: "two",
              new_string: "2\nzwei",
              instruction: "Spell two out",
            },
          },
          line: "Editing notes.txt",
        },
        {
          call: { tool: "run_shell_command", arguments: { command: "touch marker", description: "Make the marker" } },
          line: "Make the marker",
        },
      ],
      ending: "2 files changed, +4 −1",
      writes: edited,
    }),
  ],
};

/** The thread that Amp's plugin is told of. */
export const ampThread = "T-1";
const ampPlugin = ".config/amp/plugins/quillet.ts";

// Amp runs its threads, and calls its model, only through its maker's server. Offline, `plugins exec` loads a plugin
// and hands it one event, and of the plugin's events only a session's start reaches a listener that way.
export const amp: Peer = {
  id: "amp",
  name: "Amp",
  npm: "@sourcegraph/amp",
  version: "0.0.1790142911-g7618fb",
  bin: "amp",
  connection: ampPlugin,
  configure: () => {},
  args: ({ home }) => {
    const data = JSON.stringify({ thread: { id: ampThread } });
    return ["plugins", "exec", join(home, ampPlugin), "session.start", "--data", data];
  },
  env: () => ({}),
  // The plugin reports without waiting for the helper, and Amp is gone by the time the helper has done.
  leavesHelpers: true,
};

/** Outside the project, so that no agent takes its repository for the one it works on. */
export const cacheFolder = join(process.env.XDG_CACHE_HOME || join(homedir(), ".cache"), "quillet");

/** Where the pinned versions are kept, for every check of every copy of the project. */
export function agentFolder(agent: Peer): string {
  return join(cacheFolder, "agents", `${agent.npm.replace("/", "+")}@${agent.version}`);
}

/** The agent's executable, installed from npm first if this machine has not got it yet. */
export function installAgent(agent: Peer): string {
  const folder = agentFolder(agent);
  const bin = join(folder, "node_modules", ".bin", agent.bin);
  if (existsSync(bin)) return bin;
  mkdirSync(folder, { recursive: true });
  // Another check, of another copy of the project, may be installing it too: the first to come does.
  const options = "--no-save --no-package-lock --no-audit --no-fund --loglevel=error";
  const install = `test -e "$1" || npm install --prefix "$2" ${options} "$3"`;
  const lock = `${folder}.lock`;
  execFileSync("flock", [lock, "sh", "-c", install, "install", bin, folder, `${agent.npm}@${agent.version}`], {
    stdio: ["ignore", "ignore", "inherit"],
  });
  return bin;
}
