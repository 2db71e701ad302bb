// Each file that the program saves, with a way to change it and a way to see what a started program makes of it.

import { type Quillet, type QuilletOptions, settingsFile } from "../../tests/e2e/harness/quillet.ts";
import { until } from "../../tests/e2e/harness/wait.ts";
import type { PhoneWorld } from "../../tests/standins/phone/world.ts";
import type { ClipRow } from "../../ui/src/bridge/clips.ts";
import type { ConfigPreview } from "../../ui/src/bridge/integrations.ts";
import type { LinkView, PairingCode, PhoneView } from "../../ui/src/bridge/phone.ts";
import type { ShelfList } from "../../ui/src/bridge/shelf.ts";

/** Stays in every store from beginning to end, so that a store that was lost never passes for an old one. */
const KEPT = "kept.png";
/** Comes and goes. */
const EXTRA = "extra.png";

export interface Store {
  name: string;
  file: string;
  /** What the store holds, in any order. */
  read(app: Quillet): Promise<string[]>;
  /** Gets ready for one save, and says what the store will hold after it. */
  plan(app: Quillet, held: string[]): Promise<{ after: string[]; save(): Promise<unknown> }>;
}

type Change = (app: Quillet) => Promise<() => Promise<unknown>>;

/** The plan of a store to which `EXTRA` is added and from which it is removed in turn. */
function inTurn(add: Change, remove: Change): Store["plan"] {
  return async (app, held) =>
    held.includes(EXTRA) ? { after: [KEPT], save: await remove(app) } : { after: [KEPT, EXTRA], save: await add(app) };
}

/** A change that is one call, with arguments that may have to be looked up first. */
function calling(command: string, args: (app: Quillet) => unknown): Change {
  return async (app) => {
    const found = await args(app);
    return () => app.call(command, found);
  };
}

const names = (rows: { name: string }[]) => rows.map(({ name }) => name);
const named = <Row extends { name: string }>(rows: Row[], name: string) => rows.find((row) => row.name === name);
const keptAnd = (extra: unknown, kept: unknown) => [...(kept ? [KEPT] : []), ...(extra ? [EXTRA] : [])];

const settingsOf = async (app: Quillet) => (await app.call<{ settings: Record<string, unknown> }>("boot")).settings;
const setAccent = (accent: string) =>
  calling("save_settings", async (app) => ({ settings: { ...(await settingsOf(app)), accent } }));

const shelved = async (app: Quillet) => (await app.call<ShelfList>("shelf_list")).files;
const shelve = (app: Quillet, name: string) =>
  app.relay.postFrom("http://quillet.localhost/", "quillet-drop", [app.home.write(`Pictures/${name}`, name)]);

const clips = (app: Quillet) => app.call<ClipRow[]>("clips_list", { query: "" });
const findClip = async (app: Quillet, text: string) => (await clips(app)).find((clip) => clip.text === text);
async function copy(app: Quillet, text: string): Promise<ClipRow> {
  await app.home
    .recorder("C:/editor.exe")
    .start([{ do: "copy", text }])
    .finished();
  return until("the copy in the history", () => findClip(app, text));
}

const commands = (app: Quillet) => app.call<{ id: string; command: string }[]>("commands_list");
const links = (app: Quillet) => app.call<LinkView[]>("share_list");
const phones = (app: Quillet) => app.call<PhoneView[]>("phones_list");
const allowRunning = (run: boolean) =>
  calling("phone_may", async (app) => (await phones(app)).map(({ id, may }) => ({ id, may: { ...may, run } }))[0]);

/** A link is made of what lies on the shelf, and is named after it. */
async function fromShelf(app: Quillet, name: string) {
  await shelve(app, name);
  return until("the file on the shelf", async () => named(await shelved(app), name));
}

const SPEND_CACHE = "%LOCALAPPDATA%/Quillet/spend.json";
function writeTranscript(app: Quillet, id: string): void {
  const message = { id, model: "claude-sonnet-4-5", usage: { input_tokens: 10, output_tokens: 10 } };
  const line = { type: "assistant", sessionId: id, requestId: id, timestamp: new Date().toISOString(), message };
  app.home.write(`.claude/projects/shop/${id}.jsonl`, `${JSON.stringify(line)}\n`);
}

/** An agent's file, in which the user's own key must outlast every connecting and disconnecting. */
function agentFile(name: string, file: string, prefix: string, agent?: string): Store {
  const apply = (install: boolean) =>
    calling(`${prefix}_apply`, async (app) => {
      const { fingerprint } = await app.call<ConfigPreview>(`${prefix}_preview`, { agent, install });
      return { agent, install, fingerprint };
    });
  return {
    name,
    file,
    read: async ({ home }) => keptAnd(home.read(file).includes("quillet-hook"), home.readJson(file).own === KEPT),
    plan: inTurn(apply(true), apply(false)),
  };
}

export const STORES: Store[] = [
  {
    name: "settings",
    file: settingsFile,
    read: (app) => settingsOf(app).then(({ accent, screen }) => keptAnd(accent, screen === KEPT)),
    plan: inTurn(setAccent("#ff7a45"), setAccent("")),
  },
  {
    name: "shelf",
    file: "%APPDATA%/Quillet/shelf.json",
    read: (app) => shelved(app).then(names),
    plan: inTurn(
      async (app) => () => shelve(app, EXTRA),
      calling("shelf_remove", async (app) => named(await shelved(app), EXTRA)),
    ),
  },
  {
    name: "pins",
    file: "%APPDATA%/Quillet/clips/pinned.json",
    async read(app) {
      // The pins are loaded a moment after the start.
      await until("the pins", () => findClip(app, KEPT));
      return (await clips(app)).flatMap(({ pinned, text }) => (pinned ? [text] : []));
    },
    plan: inTurn(
      calling("clip_pin", async (app) => ({ id: (await copy(app, EXTRA)).id, on: true })),
      calling("clip_pin", async (app) => ({ id: (await findClip(app, EXTRA))?.id, on: false })),
    ),
  },
  {
    name: "commands",
    file: "%APPDATA%/Quillet/commands.json",
    read: async (app) => (await commands(app)).map(({ command }) => command),
    plan: inTurn(
      calling("command_add", () => ({ command: EXTRA, folder: "C:\\users" })),
      calling("command_remove", async (app) => (await commands(app)).find(({ command }) => command === EXTRA)),
    ),
  },
  {
    name: "spend cache",
    file: SPEND_CACHE,
    // Read from the disk, since the program would quietly build a damaged cache anew.
    read: async ({ home }) => Object.keys(home.readJson<{ files: object }>(SPEND_CACHE).files).map(() => "transcript"),
    async plan(app, held) {
      writeTranscript(app, `session-${held.length}`);
      return { after: [...held, "transcript"], save: () => app.call("spend") };
    },
  },
  {
    name: "phones",
    file: "%APPDATA%/Quillet/phones.dat",
    read: (app) => phones(app).then(([phone]) => keptAnd(phone?.may.run, phone)),
    plan: inTurn(allowRunning(true), allowRunning(false)),
  },
  {
    name: "links",
    file: "%APPDATA%/Quillet/links.dat",
    read: (app) => links(app).then(names),
    plan: inTurn(
      calling("share_make", (app) => fromShelf(app, EXTRA)),
      calling("share_delete", async (app) => named(await links(app), EXTRA)),
    ),
  },
  agentFile("Claude Code's settings", ".claude/settings.json", "hooks"),
  agentFile("Gemini's settings", ".gemini/settings.json", "agent_hooks", "gemini"),
];

/** The stores that can be filled before the program starts. */
export const FIRST_FILES: QuilletOptions = {
  settings: { clipboard: true, screen: KEPT },
  files: { ".claude/settings.json": { own: KEPT }, ".gemini/settings.json": { own: KEPT } },
};

/** Fills the others. */
export async function fillStores(app: Quillet, world: PhoneWorld): Promise<void> {
  await app.call("clip_pin", { id: (await copy(app, KEPT)).id, on: true });
  await app.call("command_add", { command: KEPT, folder: "C:\\users" });
  await app.call("share_make", await fromShelf(app, KEPT));
  writeTranscript(app, "session-0");
  await app.call("spend");
  await world.newPhone().pair((await app.call<PairingCode>("phone_pair", { lang: "en" })).code);
  await until("the phone", async () => (await phones(app))[0]);
}
