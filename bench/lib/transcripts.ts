// Claude Code transcripts and Codex rollouts of a heavy user, written as the agents write them, in the shapes that the
// spend benchmark reads. The same version of this file always writes the same bytes for the same moment.

import { closeSync, mkdirSync, openSync, utimesSync, writeSync } from "node:fs";
import { dirname, join } from "node:path";

/** Raise this whenever what a tree holds changes, so that trees kept from an earlier run are written again. */
export const TRANSCRIPTS_VERSION = 2;

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;
const MiB = 1024 * 1024;

/** Names as the agents write them: the price table's names, with the date that Claude's carry. */
const SONNET = "claude-sonnet-4-5-20250929";
const OPUS = "claude-opus-4-1-20250805";
const HAIKU = "claude-haiku-4-5-20251001";
const CODEX = "gpt-5.1-codex-max";

/** The tokens of every reply: 4 new, 900 written to the hour's cache, 60,000 read from it, and the output. */
const INPUT_SIDE_TOKENS = 60_904;
const OUTPUT_TOKENS = 96;
const REPLY_TOKENS = INPUT_SIDE_TOKENS + OUTPUT_TOKENS;

export interface Tree {
  name: string;
  /** For the table: what lies in it. */
  what: string;
  write(into: Writer, now: number): void;
}

/** What was written, for the benchmark to check the scan's totals against. */
export interface Written {
  files: number;
  bytes: number;
  tokens: number;
}

/** A small, fast generator of the same numbers every time. */
class Random {
  #state: number;
  constructor(seed: number) {
    this.#state = seed >>> 0;
  }
  /** In [0, 1). */
  next(): number {
    this.#state = (this.#state + 0x6d2b79f5) >>> 0;
    let t = this.#state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  }
  below(n: number): number {
    return Math.floor(this.next() * n);
  }
}

const hex = (value: number, digits: number) => value.toString(16).padStart(digits, "0").slice(-digits);

/** A made-up identifier in the form of a UUID, distinct for each pair of numbers. */
function uuid(a: number, b: number): string {
  return `${hex(a, 8)}-${hex(b >>> 16, 4)}-4${hex(b, 3)}-8${hex(a >>> 20, 3)}-${hex(b * 2654435761, 12)}`;
}

const iso = (at: number) => new Date(at).toISOString();

/** Repeats pieces of text up to at least `bytes` characters, ending after a whole piece. */
function repeat(pieces: string[], bytes: number): string {
  let text = "";
  for (let i = 0; text.length < bytes; i++) text += pieces[i % pieces.length];
  return text;
}

/** Source code and a tool's output, with quotes, backslashes and words that the scan looks for. */
const CODE_LINES = [
  '  41→  const usage = { "type": "total", count: items.length + 1 };\n',
  '  42→  let path = "C:\\\\Users\\\\ada\\\\code\\\\shop\\\\src\\\\main.rs";\n',
  '  43→  if (line.includes(\'"usage":{\')) total += read(line, "output_tokens");\n',
  "  44→\tfor (const [key, value] of Object.entries(map)) out.push(key + '=' + value);\n",
  'src/scan.rs:88:  let model = reply.message.model.trim_end_matches("-20250929");\n',
  "2026-12-29T10:00:01Z INFO  wrote 4096 bytes to C:\\build\\out\\app.exe\n",
];
/** Prose of a reply, with paths, quotes and letters of several languages. */
const PROSE = [
  'Ich habe "C:\\Users\\Åsa\\källkod\\väg.rs" geändert — «naïve» façade; şöyle: "\\n" → \\t, ',
  'Привет, мир: "{\\"type\\": \\"assistant\\"}". ',
  "The test now waits for the file to appear, then reads it once; 🙂 señal. ",
];

const codeText = (bytes: number) => repeat(CODE_LINES, bytes);
const proseText = (bytes: number) => repeat(PROSE, bytes);

/** JSON texts kept by size, since most lines repeat them. */
const jsonOf = (() => {
  const made = new Map<string, string>();
  return (kind: "code" | "prose", bytes: number) => {
    const key = `${kind}${bytes}`;
    let json = made.get(key);
    if (json === undefined) {
      json = JSON.stringify(kind === "code" ? codeText(bytes) : proseText(bytes));
      made.set(key, json);
    }
    return json;
  };
})();

/** The code of several MiB that the longest tool outputs are cut from, and their JSON texts. */
const longOutput = (() => {
  const made = new Map<number, string>();
  let text = "";
  return (bytes: number) => {
    let json = made.get(bytes);
    if (json === undefined) {
      if (text.length < bytes) text = codeText(bytes + 4096);
      json = JSON.stringify(text.slice(0, bytes));
      made.set(bytes, json);
    }
    return json;
  };
})();

/** Writes files into one folder, keeping count. */
export class Writer {
  readonly written: Written = { files: 0, bytes: 0, tokens: 0 };
  readonly #folder: string;

  constructor(folder: string) {
    this.#folder = folder;
  }

  /** Writes the lines of the file as they come, and dates it at its last line, as the agent would have left it. */
  file(path: string, lines: Iterable<string>, modified: number): void {
    const file = join(this.#folder, path);
    mkdirSync(dirname(file), { recursive: true });
    const fd = openSync(file, "w");
    let pending: string[] = [];
    let pendingBytes = 0;
    const flush = () => {
      const bytes = Buffer.from(pending.join(""));
      writeSync(fd, bytes);
      this.written.bytes += bytes.length;
      pending = [];
      pendingBytes = 0;
    };
    for (const line of lines) {
      pending.push(line);
      pendingBytes += line.length;
      if (pendingBytes > 8 * MiB) flush();
    }
    flush();
    closeSync(fd);
    utimesSync(file, modified / 1000, modified / 1000);
    this.written.files += 1;
  }

  /** Notes the tokens that the scan is to count. */
  count(tokens: number): void {
    this.written.tokens += tokens;
  }
}

/** One Claude Code session's file, from its first line. */
class ClaudeSession {
  readonly #head: string;
  readonly #writer: Writer;
  #line = 0;
  #reply = 0;

  constructor(
    writer: Writer,
    readonly id: string,
    readonly number: number,
    cwd: string,
    sidechain?: { agentId: string },
  ) {
    this.#writer = writer;
    const agent = sidechain ? `"agentId":"${sidechain.agentId}",` : "";
    this.#head =
      `"isSidechain":${sidechain !== undefined},"userType":"external","cwd":${JSON.stringify(cwd)},` +
      `"sessionId":"${id}","version":"2.0.14","gitBranch":"main",${agent}`;
  }

  #uuid(): string {
    return uuid(this.number, ++this.#line);
  }

  /** A tool's output, handed back to the model. */
  toolResult(outputJson: string, at: number): string {
    const line = this.#line;
    return (
      `{"parentUuid":"${uuid(this.number, line)}",${this.#head}"type":"user","message":{"role":"user","content":` +
      `[{"tool_use_id":"toolu_${hex(this.number, 8)}${hex(line, 8)}","type":"tool_result","content":${outputJson}}]},` +
      `"uuid":"${this.#uuid()}","timestamp":"${iso(at)}"}\n`
    );
  }

  /** One line of a reply: its content so far and its usage. */
  assistant(model: string, contentJson: string, outputTokens: number, at: number): string {
    const parent = uuid(this.number, this.#line);
    const id = `${hex(this.number, 12)}${hex(this.#reply, 12)}`;
    return (
      `{"parentUuid":"${parent}",${this.#head}"message":{"id":"msg_01${id}","type":"message","role":"assistant",` +
      `"model":"${model}","content":${contentJson},"stop_reason":null,"stop_sequence":null,"usage":{` +
      `"input_tokens":4,"cache_creation_input_tokens":900,"cache_read_input_tokens":60000,"cache_creation":{` +
      `"ephemeral_5m_input_tokens":0,"ephemeral_1h_input_tokens":900},"output_tokens":${outputTokens},` +
      `"service_tier":"standard"}},"requestId":"req_01${id}","type":"assistant","uuid":"${this.#uuid()}",` +
      `"timestamp":"${iso(at)}"}\n`
    );
  }

  /** A reply that is logged once, whole. */
  reply(model: string, contentJson: string, at: number): string {
    const line = this.assistant(model, contentJson, OUTPUT_TOKENS, at);
    this.#reply += 1;
    this.#writer.count(REPLY_TOKENS);
    return line;
  }

  /** A reply logged twice while it streams: its text with the first token, then its tool call with them all. */
  streamed(model: string, textJson: string, callJson: string, at: number): string {
    const text = `[{"type":"text","text":${textJson}}]`;
    const call = `[{"type":"tool_use","id":"toolu_${hex(this.#reply, 8)}","name":"Bash","input":{"command":${callJson}}}]`;
    const lines = this.assistant(model, text, 1, at) + this.assistant(model, call, OUTPUT_TOKENS, at + 900);
    this.#reply += 1;
    this.#writer.count(REPLY_TOKENS);
    return lines;
  }
}

/** The name of a project's folder, as Claude Code makes it from the project's path. */
const projectFolder = (cwd: string) => cwd.replace(/[\\/:.]/g, "-");
const projectPath = (project: number) => `C:\\Users\\ada\\code\\project-${project}`;

/** A turn of a busy day's transcripts: a tool's output of some kilobytes, then a streamed reply. About 10.7 kB. */
function busyTurn(session: ClaudeSession, model: string, at: number, outputJson = jsonOf("code", 5400)): string {
  return (
    session.toolResult(outputJson, at) + session.streamed(model, jsonOf("prose", 1600), jsonOf("prose", 400), at + 2000)
  );
}

/** 1,003 files of 100 replies in 40 projects. */
const manyFiles: Tree = {
  name: "many_files",
  what: "1,003 files of 100 streamed replies in 40 projects",
  write(into, now) {
    const files = 1003;
    for (let file = 0; file < files; file++) {
      const cwd = projectPath(file % 40);
      const session = new ClaudeSession(into, uuid(1, file), file, cwd);
      const start = now - 10 * HOUR + file * Math.floor((9 * HOUR) / files);
      const at = (reply: number) => start + reply * 5000;
      into.file(
        `claude/${projectFolder(cwd)}/${session.id}.jsonl`,
        (function* () {
          for (let reply = 0; reply < 100; reply++) yield busyTurn(session, SONNET, at(reply));
        })(),
        at(100),
      );
    }
  },
};

/** Three files of about 350 MB, each with a tool output of 2 to 6 MiB every 400 replies, in three models. */
const largeFiles: Tree = {
  name: "large_files",
  what: "3 files of 350 MB, a tool output of 2 to 6 MiB every 400 replies, three models",
  write(into, now) {
    const random = new Random(2);
    const models = [OPUS, SONNET, HAIKU];
    for (let file = 0; file < 3; file++) {
      const cwd = projectPath(file);
      const session = new ClaudeSession(into, uuid(2, file), file, cwd);
      const start = now - 12 * HOUR + file * HOUR;
      let reply = 0;
      let bytes = 0;
      const lines = function* () {
        while (bytes < 350_000_000) {
          const long = reply % 400 === 399;
          const output = long ? longOutput(Math.floor((2 + 4 * random.next()) * MiB)) : jsonOf("code", 5400);
          const line = busyTurn(
            session,
            models[Math.floor(reply / 400 + file) % 3] ?? SONNET,
            start + reply * 1000,
            output,
          );
          bytes += line.length;
          reply += 1;
          yield line;
        }
      };
      into.file(`claude/${projectFolder(cwd)}/${session.id}.jsonl`, lines(), start + reply * 1000);
    }
  },
};

/**
 * 19,324 files in 300 projects, a third of them the transcripts of subagents below their session's folder, with the
 * model of each reply as `modelOf` names it.
 */
function subagentTree(
  name: string,
  what: string,
  modelOf: (file: number, isAgent: boolean, turn: number) => string,
): Tree {
  return {
    name,
    what,
    write(into, now) {
      const random = new Random(3);
      const files = 19_324;
      let parent: ClaudeSession | undefined;
      let parentFolder = "";
      for (let file = 0; file < files; file++) {
        const start = now - 20 * HOUR + file * Math.floor((19 * HOUR) / files);
        const turns = 1 + random.below(9);
        const at = (turn: number) => start + turn * 7000;
        const isAgent = file % 3 === 2 && parent !== undefined;
        let session: ClaudeSession;
        let path: string;
        if (isAgent && parent) {
          const agentId = hex(file * 2654435761, 8);
          session = new ClaudeSession(into, parent.id, file, projectPath(parent.number % 300), { agentId });
          path = `${parentFolder}/${parent.id}/subagents/agent-${agentId}.jsonl`;
        } else {
          const cwd = projectPath(file % 300);
          session = new ClaudeSession(into, uuid(3, file), file, cwd);
          parent = session;
          parentFolder = `claude/${projectFolder(cwd)}`;
          path = `${parentFolder}/${session.id}.jsonl`;
        }
        const lines = function* () {
          for (let turn = 0; turn < turns; turn++) yield busyTurn(session, modelOf(file, isAgent, turn), at(turn));
        };
        into.file(path, lines(), at(turns));
      }
    },
  };
}

/** Each file in one model: a subagent's in the small one. */
const subagents = subagentTree(
  "subagents",
  "19,324 files in 300 projects, a third of them subagents'",
  (file, isAgent) => (isAgent ? HAIKU : file % 4 === 0 ? OPUS : SONNET),
);

/** The same files, from someone who changes the model from reply to reply. */
const changingModels = subagentTree(
  "changing_models",
  "19,324 files in 300 projects, a third of them subagents', each reply in the next of three models",
  (file, _isAgent, turn) => [SONNET, OPUS, HAIKU][(file + turn) % 3] ?? SONNET,
);

/** Where Codex keeps the rollout of a session that began at that moment. */
function rolloutPath(id: string, at: number): string {
  const time = iso(at);
  const [date = ""] = time.split("T");
  const stamp = time.slice(0, 19).replace(/:/g, "-");
  return `codex/${date.replace(/-/g, "/")}/rollout-${stamp}-${id}.jsonl`;
}

/** One Codex session's rollout. */
class CodexRollout {
  readonly #id: string;
  #total = { input: 0, cached: 0, output: 0 };

  constructor(
    private readonly writer: Writer,
    id: string,
  ) {
    this.#id = id;
  }

  start(cwd: string, at: number): string {
    const meta =
      `{"id":"${this.#id}","timestamp":"${iso(at)}","cwd":${JSON.stringify(cwd)},"originator":"codex_cli_rs",` +
      `"cli_version":"0.46.0","instructions":null,"source":"cli","model_provider":"openai"}`;
    const context =
      `{"cwd":${JSON.stringify(cwd)},"approval_policy":"on-request","sandbox_policy":{"mode":"workspace-write"},` +
      `"model":"${CODEX}","effort":"medium","summary":"auto"}`;
    return this.line("session_meta", meta, at) + this.line("turn_context", context, at);
  }

  line(type: string, payload: string, at: number): string {
    return `{"timestamp":"${iso(at)}","type":"${type}","payload":${payload}}\n`;
  }

  output(outputJson: string, at: number): string {
    return this.line("response_item", `{"type":"function_call_output","call_id":"call_1","output":${outputJson}}`, at);
  }

  message(textJson: string, at: number): string {
    return this.line(
      "response_item",
      `{"type":"message","role":"assistant","content":[{"type":"output_text","text":${textJson}}]}`,
      at,
    );
  }

  /** The running total after one more reply. */
  total(at: number): string {
    const last = { input: INPUT_SIDE_TOKENS, cached: 60_000, output: OUTPUT_TOKENS };
    const t = this.#total;
    this.#total = { input: t.input + last.input, cached: t.cached + last.cached, output: t.output + last.output };
    this.writer.count(REPLY_TOKENS);
    return this.repeatTotal(at, last);
  }

  /** The same total once more, as Codex writes it again at the end of a turn. */
  repeatTotal(at: number, last = { input: INPUT_SIDE_TOKENS, cached: 60_000, output: OUTPUT_TOKENS }): string {
    const usage = (u: { input: number; cached: number; output: number }) =>
      `{"input_tokens":${u.input},"cached_input_tokens":${u.cached},"output_tokens":${u.output},` +
      `"reasoning_output_tokens":0,"total_tokens":${u.input + u.output}}`;
    return this.line(
      "event_msg",
      `{"type":"token_count","info":{"total_token_usage":${usage(this.#total)},"last_token_usage":${usage(last)},` +
        `"model_context_window":272000},"rate_limits":null}`,
      at,
    );
  }
}

/** A month of the in-process benchmark's shapes: 1,000 files of 100 replies, every fifth a Codex rollout. */
function month(
  name: string,
  what: string,
  turns: (file: number, random: Random) => (session: ClaudeSession, at: number) => string,
  codexTurn: (rollout: CodexRollout, at: number, random: Random) => string,
): Tree {
  return {
    name,
    what,
    write(into, now) {
      const random = new Random(4);
      const files = 1000;
      for (let file = 0; file < files; file++) {
        const start = now - DAY - file * Math.floor((27 * DAY) / files);
        const at = (reply: number) => start + reply * 20_000;
        const cwd = projectPath(file % 20);
        if (file % 5 === 0) {
          const rollout = new CodexRollout(into, uuid(4, file));
          const lines = function* () {
            yield rollout.start(cwd, start);
            for (let reply = 0; reply < 100; reply++) yield codexTurn(rollout, at(reply), random);
          };
          into.file(rolloutPath(uuid(4, file), start), lines(), at(100));
        } else {
          const session = new ClaudeSession(into, uuid(5, file), file, cwd);
          const turn = turns(file, random);
          const lines = function* () {
            for (let reply = 0; reply < 100; reply++) yield turn(session, at(reply));
          };
          into.file(`claude/${projectFolder(cwd)}/${session.id}.jsonl`, lines(), at(100));
        }
      }
    },
  };
}

/** Each reply alike: a tool's output of some kilobytes, and the reply written once. */
const evenReplies = month(
  "even_replies",
  "1,000 files of even replies, a fifth of them Codex's",
  () => (session, at) =>
    session.toolResult(jsonOf("code", 9800), at) +
    session.reply(SONNET, `[{"type":"text","text":${jsonOf("code", 500)}}]`, at + 2000),
  (rollout, at) => rollout.output(jsonOf("code", 10_400), at) + rollout.total(at + 2000),
);

/** Most tool outputs short and a few very long, which hold most of the bytes: spread evenly over their logarithm. */
function someOutput(random: Random): string {
  const isLong = random.below(100) < 15;
  const low = isLong ? 4000 : 4;
  const high = isLong ? 200_000 : 4000;
  // Rounded, so that the texts can be kept by size.
  const bytes = Math.round((low * (high / low) ** random.next()) / 64) * 64 + 4;
  return jsonOf("code", bytes);
}

/** Replies in prose, each written twice as it streams, and each running total of a rollout twice too. */
const streamedReplies = month(
  "streamed_replies",
  "1,000 files of long tool outputs and streamed replies, a fifth of them Codex's",
  (file, random) => {
    const models = [OPUS, SONNET, HAIKU];
    const model = models[file % 3] ?? SONNET;
    return (session, at) =>
      session.toolResult(someOutput(random), at) +
      session.streamed(model, jsonOf("prose", 1200), jsonOf("prose", 600), at + 2000);
  },
  (rollout, at, random) =>
    rollout.output(someOutput(random), at) +
    rollout.message(jsonOf("prose", 1800), at + 1000) +
    rollout.total(at + 2000) +
    rollout.repeatTotal(at + 2000),
);

/** Of one record each: a short reply, alone on its line. */
function records(into: Writer, path: string, number: number, count: number, start: number): void {
  const session = new ClaudeSession(into, uuid(6, number), number, projectPath(number % 40));
  // Each reply is written twice as it streams, so a reply is two records.
  const lines = function* () {
    for (let record = 0; record < count; record += 2) {
      yield session.streamed(OPUS, `"Done."`, `"ls"`, start + record * 50);
    }
  };
  into.file(path, lines(), start + count * 50);
}

/** An old file of 1,000,000 records, then 1,000 newer files of 1,000 records. */
const longThenMany: Tree = {
  name: "long_then_many",
  what: "one file of 1,000,000 records, then 1,000 newer files of 1,000",
  write(into, now) {
    const project = `claude/${projectFolder(projectPath(0))}`;
    records(into, `${project}/${uuid(6, 0)}.jsonl`, 0, 1_000_000, now - 30 * HOUR);
    for (let file = 1; file <= 1000; file++) {
      records(into, `${project}/${uuid(6, file)}.jsonl`, file, 1000, now - 10 * HOUR + file * 20_000);
    }
  },
};

/** 32 files, each with two tool outputs of 7.5 MiB among a few replies. */
const longLines: Tree = {
  name: "long_lines",
  what: "32 files, each with two lines of 7.5 MiB",
  write(into, now) {
    const output = longOutput(7.5 * MiB - 300);
    for (let file = 0; file < 32; file++) {
      const cwd = projectPath(file);
      const session = new ClaudeSession(into, uuid(7, file), file, cwd);
      const start = now - 5 * HOUR + file * MINUTE;
      const lines = function* () {
        for (let turn = 0; turn < 3; turn++) {
          yield busyTurn(session, SONNET, start + turn * 10_000);
          if (turn < 2) yield session.toolResult(output, start + turn * 10_000 + 5000);
        }
      };
      into.file(`claude/${projectFolder(cwd)}/${session.id}.jsonl`, lines(), start + 30_000);
    }
  },
};

export const TREES: Tree[] = [
  manyFiles,
  largeFiles,
  subagents,
  changingModels,
  evenReplies,
  streamedReplies,
  longThenMany,
  longLines,
];
