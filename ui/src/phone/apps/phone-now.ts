// The state that an app on its line is shown. Each field is named here, so that none reaches a phone by being added to
// a model.

import { activityText } from "../../agents/index.ts";
import type { MediaCover, NowPlaying, PhoneView, RemoteAbout, Volume } from "../../bridge/index.ts";
import type { Clock } from "../../clock/index.ts";
import type { Servers } from "../../servers/index.ts";
import { agentInfo, commandRisk, takesNotes } from "../../sessions/index.ts";
import { language } from "../../texts/index.ts";
import type { Models } from "../models.ts";
import { currentPlans, type ListedAgent, listedAgents } from "../overview.ts";
import { abridged, appRequests } from "../request-views.ts";

const NOTES_PER_AGENT = 5;
const NOTE_CHARS = 140;

function agentOf({ agents }: Models, { session, state }: ListedAgent, mayTell: boolean) {
  const { name, mark } = agentInfo(session.agent);
  const notes = mayTell ? agents.nextFor(session.id).slice(0, NOTES_PER_AGENT) : [];
  return {
    key: session.key,
    agent: name,
    mark,
    project: session.project,
    state,
    doing: activityText(session.activity),
    startedAt: session.startedAt,
    endedAt: session.endedAt,
    files: session.files.size,
    added: session.added,
    removed: session.removed,
    takes: takesNotes(session.agent) && session.id !== "",
    next: notes.map(({ id, text }) => ({ id, text: abridged(text, NOTE_CHARS) })),
  };
}

function trackOf(track: NowPlaying) {
  const { title, artist, app, playing, position, at, duration, canToggle, canNext, canPrevious, canSeek, cover } =
    track;
  return { title, artist, app, playing, position, at, duration, canToggle, canNext, canPrevious, canSeek, cover };
}

const volumeOf = ({ level, muted, device }: Volume) => ({ level, muted, device });

function timerOf({ time: { countdown, running, alarms } }: Clock) {
  return {
    countdown: countdown && { total: countdown.total, endsAt: running ? countdown.endsAt : null, left: countdown.left },
    alarms: alarms.map(({ at, text, limit }) => ({ at, text, limit })),
  };
}

const commandsOf = ({ commands }: Servers) =>
  commands.map(({ id, command, folder }) => ({ id, command, folder, ...commandRisk(command) }));

const serversOf = ({ servers }: Servers) =>
  (servers ?? []).map(({ id, name, port, since }) => ({ id, name, port, since }));

/** What the phone has no right to is null, which also takes away what it was shown before. */
export function phoneNow(models: Models, { may, wants }: PhoneView, about: RemoteAbout, smallCover: MediaCover | null) {
  const { store, sessions, limits, media, clock, servers } = models;
  const playing = may.control ? media.playing : null;
  return {
    pc: {
      name: about.name,
      version: store.version,
      language: language(),
      paused: sessions.paused,
      canSleep: about.canSleep,
      may,
      wants,
    },
    requests: may.answer ? appRequests(sessions) : null,
    agents: listedAgents(sessions).map((agent) => agentOf(models, agent, may.tell)),
    limits: currentPlans(limits, Date.now()),
    media: playing && trackOf(playing),
    cover: playing && playing.cover === smallCover?.key ? smallCover : null,
    volume: may.control && media.volume ? volumeOf(media.volume) : null,
    timer: may.control ? timerOf(clock) : null,
    commands: may.run ? commandsOf(servers) : null,
    servers: may.run ? serversOf(servers) : null,
    recent: store.recent.filter(({ kind }) => may.notices || kind !== "notice"),
  };
}
