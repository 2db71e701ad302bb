// Every command of the program with its arguments, in the order in which it takes them.

export interface Kind {
  /** Passes as this kind, and names nothing that exists. */
  harmless: unknown;
  /** Must be refused. */
  wrong: unknown[];
  /** Of the right kind, but huge or malformed. */
  hostile: unknown[];
  isOptional?: boolean;
}

const HUGE_TEXT = "x".repeat(300_000);
const MALFORMED_TEXTS = [
  "",
  "a\0b\r\n\ud800\u202e",
  "..\\..\\CON",
  "\\\\?\\",
  '{} {0} %s%n %PATH% "&|<',
  "🪶".repeat(300),
];
const MANY = 20_000;

export const nested = (levels: number): unknown => (levels === 0 ? 0 : [nested(levels - 1)]);

const text: Kind = { harmless: "none", wrong: [null, 7, ["none"], {}], hostile: [HUGE_TEXT, ...MALFORMED_TEXTS] };
const texts: Kind = {
  harmless: [],
  wrong: [null, "none", ["none", 7]],
  hostile: [text.hostile, Array(MANY).fill("none")],
};
const flag: Kind = { harmless: false, wrong: [null, "true", 1], hostile: [true] };
const number: Kind = {
  harmless: 1,
  wrong: [null, "1", true],
  hostile: [0, -1, 2 ** 31, Number.MIN_VALUE, Number.MAX_VALUE, -Number.MAX_VALUE],
};
const uint64: Kind = { harmless: 7, wrong: [null, "7", -1, 1.5, 2 ** 65], hostile: [0, 2 ** 63, 2 ** 64 - 4096] };
const uint32: Kind = { harmless: 7, wrong: [...uint64.wrong, 2 ** 32], hostile: [0, 2 ** 32 - 1] };
const anything: Kind = {
  harmless: {},
  wrong: [],
  hostile: [null, 7, HUGE_TEXT, nested(120), { "": MALFORMED_TEXTS }, Array(MANY).fill({})],
};

const answers: Kind = {
  harmless: {},
  wrong: [null, "yes", ["yes"]],
  hostile: anything.hostile.map((value) => ({ "Which?": value })),
};

const TEXT_SETTINGS = ["language", "theme", "colour", "accent", "size", "edge", "search", "screen", "phoneWhen"];
const settings: Kind = {
  harmless: {},
  wrong: [null, "dark", { theme: 7 }, { atRest: [7] }, { shortcuts: { search: "F1" } }],
  hostile: [
    ...text.hostile.map((value) => ({
      ...Object.fromEntries(TEXT_SETTINGS.map((key) => [key, value])),
      atRest: [value],
      shortcuts: { search: { keys: value, enabled: true } },
    })),
    ...number.hostile.map((spot) => ({ spot })),
  ],
};

const RIGHTS = { answer: true, control: true, run: true, notices: true };
const may: Kind = {
  harmless: RIGHTS,
  wrong: [null, "all", {}, { ...RIGHTS, run: "yes" }],
  hostile: [{ ...RIGHTS, unknown: HUGE_TEXT }],
};

function optional(kind: Kind): Kind {
  const wrong = kind.wrong.filter((value) => value !== null);
  return { ...kind, wrong, hostile: [null, undefined, ...kind.hostile], isOptional: true };
}

export const COMMANDS: Record<string, Record<string, Kind>> = {
  // The shell
  boot: {},
  chime: {},
  fit_zoom: { dpr: number },
  focus_window: { focused: flag },
  hold_answer_keys: { on: flag },
  list_monitors: {},
  log_line: { message: text },
  open_settings_page: { page: text },
  open_url: { url: text },
  quit_app: {},
  report_problem: {},
  reposition: {},
  save_settings: { settings },
  set_collapsed: { collapsed: flag, x: number, y: number, width: number, height: number },
  set_island_rect: { x: number, y: number, width: number, height: number },
  set_system_languages: { languages: texts },
  shortcuts_status: {},
  shortcuts_suspend: { suspended: flag },
  update_check: {},
  update_install: {},

  // Agents
  agy_approvals_set_enabled: { enabled: flag },
  agy_approvals_status: {},
  approval_ack: { requestId: text },
  approval_answer: { requestId: text, answers },
  approval_decision: { requestId: text, decision: text },
  approval_decline: { requestId: text },
  launch_session: { folder: text, prompt: text },
  next_add: { session: text, agent: text, project: text, cwd: text, text, from: text },
  next_give: { id: text },
  next_list: {},
  next_pause: { on: flag },
  next_remove: { id: text },
  open_claude_desktop: {},
  open_file_in_vscode: { path: text },
  open_in_vscode: { path: optional(text) },
  open_session: { sessionId: optional(text), path: optional(text) },
  pick_folder: { start: optional(text) },
  talk_read: { agent: text, id: text, after: optional(uint64), before: optional(uint64) },

  // Connecting agents
  agent_hooks_apply: { agent: text, install: flag, fingerprint: text },
  agent_hooks_list: {},
  agent_hooks_preview: { agent: text, install: flag },
  agent_hooks_status: {},
  hooks_apply: { install: flag, fingerprint: text },
  hooks_preview: { install: flag },
  hooks_status: {},
  status_line_apply: { install: flag, fingerprint: text },
  status_line_preview: { install: flag },

  // Spend
  codex_plan_usage: {},
  spend: {},

  // Phones
  phone_ask: { requestId: text, note: anything, card: anything, long: flag },
  phone_done: { requestId: text, outcome: text },
  phone_file_begin: { name: text, size: uint64 },
  phone_file_end: { token: text, whole: flag },
  phone_file_part: {},
  phone_line_put: { id: text, what: anything },
  phone_line_take: { id: text },
  phone_live: { note: anything, digest: text, again: flag },
  phone_may: { id: text, may },
  phone_news: { kind: text, note: anything },
  phone_pair: { lang: text },
  phone_pair_stop: {},
  phone_remove: { id: text },
  phone_test: { id: text, note: anything },
  phone_text: { text },
  phones_list: {},
  remote_about: {},
  remote_ready: {},
  remote_say: { phone: text, what: anything },
  share_copy: { id: text },
  share_delete: { id: text },
  share_list: {},
  share_make: { id: text },
  shelf_about: { id: text },
  shelf_part: { id: text, from: uint64, length: uint64 },

  // System and devices
  computer: {},
  device_connect: { id: text, on: flag },
  devices_list: {},
  devices_watch: { on: flag },
  figures: {},
  media_control: { action: text, value: optional(number) },
  media_watch: { on: flag },
  notice_dismiss: { id: uint32 },
  notice_open: { id: uint32 },
  notices_access: { ask: flag },
  open_sound_settings: {},
  radio_set: { which: text, on: flag },
  volume_set: { app: optional(text), level: optional(number), muted: optional(flag) },

  // Clipboard and shelf
  clip_copy: { id: text },
  clip_pin: { id: text, on: flag },
  clip_remove: { id: text },
  clip_reveal: { id: text },
  clip_text: { id: text },
  clip_thumb: { id: text },
  clips_clear: {},
  clips_list: { query: text },
  picture_bytes: { id: text },
  picture_save: {},
  picture_words: { id: text },
  shelf_copy: { ids: texts },
  shelf_drag: { ids: texts },
  shelf_keep: { id: text },
  shelf_list: {},
  shelf_remove: { id: text },
  shelf_send: { ids: texts, agent: text, sessionId: text, cwd: text },
  shelf_show: { id: text },
  shelf_text: { id: text },
  shelf_thumb: { id: text },

  // Search and tools
  command_add: { command: text, folder: text },
  command_remove: { id: text },
  command_run: { id: text },
  command_suggestions: { folder: text },
  commands_list: {},
  project_folder: { folder: text },
  search_icon: { id: text },
  search_open: { id: text },
  search_query: { text, kind: text },
  search_show: { id: text },
  server_stop: { id: text },
  servers_list: {},
  window_close: { id: text },
  window_picture: { id: text },
  window_show: { id: text },
  windows_list: {},
};
