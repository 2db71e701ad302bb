// What an app may ask of the page. The line vouches for who asks, and for nothing else: every value is checked here.

import type { May, PhoneView, RemoteAsk } from "../../bridge/index.ts";
import { commandRisk } from "../../sessions/index.ts";
import { type FileLine, isOffer } from "../files/file-line.ts";
import type { Models } from "../models.ts";
import type { Apps } from "./apps.ts";

const ID_CHARS = 200;
const TEXT_CHARS = 100_000;
const NOTE_CHARS = 4000;
const LONGEST_SEEK_SECONDS = 360_000;
const SHORTEST_TIMER_MINUTES = 1 / 12;
const LONGEST_TIMER_MINUTES = 1440;

export interface Reach extends Models {
  apps: Apps;
  phoneFiles: FileLine;
}

/** Why not, or the empty text for success; or a success with more keys for the reply. */
type Outcome = string | Record<string, unknown>;

type Doer = (reach: Reach, ask: RemoteAsk, phone: PhoneView) => Outcome | Promise<Outcome>;

const isId = (value: unknown): value is string => typeof value === "string" && value !== "" && value.length <= ID_CHARS;

const isText = (value: unknown, limit: number): value is string =>
  typeof value === "string" && value.length <= limit && value.trim() !== "";

const isBetween = (value: unknown, least: number, most: number): value is number =>
  typeof value === "number" && value >= least && value <= most;

const isMinutes = (value: unknown) => isBetween(value, SHORTEST_TIMER_MINUTES, LONGEST_TIMER_MINUTES);

const isPosition = (value: unknown): value is number | null =>
  value === null || (isBetween(value, 0, Number.MAX_SAFE_INTEGER) && Number.isInteger(value));

const state: Doer = ({ apps }, _, phone) => {
  apps.startOver(phone.id);
  return "";
};

const answer: Doer = ({ sessions, approvals }, { id, say, answers, sure }) => {
  if (!isId(id) || (say !== "allow" && say !== "deny" && say !== "answers")) return "unknown";
  const request = sessions.pending(id);
  if (!request) return "late";
  if (say === "allow" && request.verdict.risk === "high" && sure !== true) return "sure";
  return approvals.fromPhone(id, say, answers) ? "" : "unknown";
};

const media: Doer = ({ media }, { action, value }) => {
  const seeks = action === "seek" && isBetween(value, 0, LONGEST_SEEK_SECONDS);
  if (!seeks && action !== "toggle" && action !== "next" && action !== "previous") return "unknown";
  if (!media.playing) return "nothing";
  media.media(action, seeks ? value : null);
  return "";
};

const volume: Doer = ({ media }, ask) => {
  const level = isBetween(ask.level, 0, 100) ? ask.level : undefined;
  const muted = typeof ask.muted === "boolean" ? ask.muted : undefined;
  const onlyMutes = (ask.level ?? null) === null && muted !== undefined;
  if (level === undefined && !onlyMutes) return "unknown";
  if (!media.volume) return "nothing";
  media.setVolume(null, { level, muted });
  return "";
};

const timer: Doer = ({ clock }, { start, add, toggle, cancel }) => {
  if (isMinutes(start)) clock.withTime((time, now) => time.start(start, now));
  else if (isMinutes(add)) clock.withTime((time, now) => time.add(add, now));
  else if (toggle === true) clock.withTime((time, now) => time.toggle(now));
  else if (cancel === true) clock.withTime((time) => time.cancel());
  else return "unknown";
  return "";
};

const text: Doer = async ({ store }, { text }) => {
  if (!isText(text, TEXT_CHARS)) return "unknown";
  return (await store.api.phoneText(text)) ? "" : "failed";
};

const call: Doer = async ({ phoneFiles }, { sdp: offer }, phone) => {
  if (!isOffer(offer)) return "unknown";
  const sdp = await phoneFiles.accept(phone.id, offer);
  return sdp ? { sdp } : "failed";
};

const next: Doer = async ({ store, sessions, agents }, { id, text }, phone) => {
  if (!isId(id) || !isText(text, NOTE_CHARS)) return "unknown";
  const session = sessions.sessions.get(id);
  if (!session || !agents.takes(session)) return "late";
  return (await store.api.nextAdd(session, text, phone.name)) ?? "failed";
};

const unnext: Doer = async ({ store }, { id }) => {
  if (!isId(id)) return "unknown";
  return (await store.api.nextRemove(id)) ? "" : "late";
};

const talk: Doer = ({ store, sessions }, { id, after = null, before = null }) => {
  if (!isId(id) || !isPosition(after) || !isPosition(before)) return "unknown";
  const session = sessions.sessions.get(id);
  if (!session?.id) return "late";
  return store.api.talkRead(session.agent, session.id, after, before).then(
    (talk) => ({ talk }),
    () => "none",
  );
};

const run: Doer = async ({ store, servers }, { id, sure }) => {
  if (!isId(id)) return "unknown";
  const saved = servers.commands.find((command) => command.id === id);
  if (!saved) return "late";
  if (commandRisk(saved.command).risk === "high" && sure !== true) return "sure";
  return (await store.api.commandRun(id)) ? "" : "failed";
};

const stop: Doer = async ({ store, servers }, { id }) => {
  if (!isId(id)) return "unknown";
  if (!servers.servers?.some((server) => server.id === id)) return "late";
  const stopped = await store.api.serverStop(id);
  void servers.listServers();
  return stopped ? "" : "failed";
};

const KINDS = new Map<string, { needs?: keyof May; doer: Doer }>([
  ["state", { doer: state }],
  ["answer", { needs: "answer", doer: answer }],
  ["media", { needs: "control", doer: media }],
  ["volume", { needs: "control", doer: volume }],
  ["timer", { needs: "control", doer: timer }],
  ["text", { needs: "control", doer: text }],
  ["call", { needs: "control", doer: call }],
  ["next", { needs: "tell", doer: next }],
  ["unnext", { needs: "tell", doer: unnext }],
  ["talk", { needs: "talk", doer: talk }],
  ["run", { needs: "run", doer: run }],
  ["stop", { needs: "run", doer: stop }],
]);

async function doFor(reach: Reach, id: string, ask: RemoteAsk): Promise<Outcome> {
  const phone = reach.phones.grantedTo(id);
  const kind = KINDS.get(ask.do);
  if (!phone || !kind) return "unknown";
  // The program has checked the right too, but the user may have taken it away while the ask was on its way here.
  if (kind.needs && !phone.may[kind.needs]) return "not-allowed";
  return kind.doer(reach, ask, phone);
}

/** Carries out an ask, and replies whatever comes of it. */
export async function appAsked(reach: Reach, phone: string, ask: RemoteAsk): Promise<void> {
  const { api } = reach.store;
  const outcome = await doFor(reach, phone, ask).catch((error) => {
    api.log(`line: ${String(error)}`);
    return "failed";
  });
  const [why, more] = typeof outcome === "string" ? [outcome, {}] : ["", outcome];
  api.remoteSay(phone, { re: ask.n, ok: why === "", why, ...more });
}
