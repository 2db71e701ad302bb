// Paired phones: pairing, notices, the live line, files and share links.
// Notes, cards and what is said on a line are the page's own records; the program passes them on unread.

import type { Caller } from "./caller.ts";
import type { Bytes } from "./host.ts";

/** What a phone's app may do on this computer. */
export interface May {
  answer: boolean;
  control: boolean;
  run: boolean;
  notices: boolean;
  tell: boolean;
  talk: boolean;
}

/** What a phone wants to be told. */
export interface Wants {
  asks: boolean;
  done: boolean;
  limits: boolean;
  notices: boolean;
  /** Only while the user is away from the computer. */
  away: boolean;
  live: boolean;
}

export interface PhoneView {
  id: string;
  name: string;
  /** Unix milliseconds. */
  added: number;
  /** The last push found its subscription gone. */
  quiet: boolean;
  /** It runs the app, not just the web page. */
  app: boolean;
  may: May;
  wants: Wants;
  push: boolean;
  /** It can show the live status, and wants to. */
  live: boolean;
}

export interface PairingCode {
  code: string;
  /** The QR symbol's width in modules, without a quiet zone. */
  size: number;
  /** SVG path data of the dark modules. */
  path: string;
}

export interface RemoteAbout {
  name: string;
  canSleep: boolean;
}

/** What a phone's app asks for. Its kind is known and allowed; every other key is as the phone sent it. */
export interface RemoteAsk {
  do: string;
  /** Present and not null when the app wants a reply. */
  n?: unknown;
  [key: string]: unknown;
}

export interface PhoneAnswer {
  requestId: string;
  /** As the phone sent it, or null. */
  say: unknown;
  /** As the phone sent them, or null. */
  answers: unknown;
  /** The phone's name, not its id. */
  phone: string;
}

export type NewsKind = "done" | "limits" | "notices";
export type AskOutcome = "approved" | "denied" | "answered" | "late";

export interface ShelfAbout {
  name: string;
  size: number;
  /** A MIME type. */
  type: string;
}

export interface LinkView {
  id: string;
  name: string;
  /** Unix milliseconds. */
  ends: number;
}

export interface PhoneEvents {
  "phones-changed": PhoneView[];
  /** The new phone's name; null when it was refused or could not be stored. */
  "phone-paired": string | null;
  "phone-pair-over": null;
  "remote-here": { phone: string; here: boolean };
  "remote-asked": { phone: string; what: RemoteAsk };
  /** `lasts` is the request's new lifetime in milliseconds, or 0 when it stays. */
  "phone-asked": { requestId: string; lasts: number };
  "phone-answer": PhoneAnswer;
}

export const phoneCalls = (call: Caller) => ({
  phones: () => call.logged<PhoneView[]>("phones_list"),
  /** Rejects. */
  phonePair: (lang: string) => call.raw<PairingCode>("phone_pair", { lang }),
  phonePairStop: () => call.logged("phone_pair_stop"),
  phoneRemove: (id: string) => call.logged("phone_remove", { id }),
  phoneMay: (id: string, may: May) => call.logged("phone_may", { id, may }),

  phoneAsk: (requestId: string, note: object, card: object, long: boolean) =>
    call.logged("phone_ask", { requestId, note, card, long }),
  phoneDone: (requestId: string, outcome: AskOutcome) => call.logged("phone_done", { requestId, outcome }),
  phoneNews: (kind: NewsKind, note: object) => call.logged("phone_news", { kind, note }),
  phoneLive: (note: object, digest: string, again: boolean) => call.logged("phone_live", { note, digest, again }),
  /** Rejects. */
  phoneTest: (id: string, note: object) => call.raw("phone_test", { id, note }),

  remoteReady: () => call.logged("remote_ready"),
  /** False when the phone is not on its line. */
  remoteSay: (phone: string, what: object) => call.logged<boolean>("remote_say", { phone, what }),
  remoteAbout: () => call.logged<RemoteAbout>("remote_about"),

  /** The phone's offers of a file line, unchecked. */
  phoneLineTake: (id: string) => call.logged<unknown[]>("phone_line_take", { id }),
  phoneLinePut: (id: string, what: object) => call.logged<boolean>("phone_line_put", { id, what }),
  /** The token of the incoming file. */
  phoneFileBegin: (name: string, size: number) => call.logged<string>("phone_file_begin", { name, size }),
  /** One at a time, in order. Rejects. */
  phoneFilePart: (token: string, bytes: Bytes) => call.rawBody("phone_file_part", { "x-token": token }, bytes),
  /** The name under which the file was kept. */
  phoneFileEnd: (token: string, whole: boolean) => call.logged<string>("phone_file_end", { token, whole }),
  phoneText: (text: string) => call.logged<boolean>("phone_text", { text }),
  shelfAbout: (id: string) => call.logged<ShelfAbout>("shelf_about", { id }),
  /** At most 4 MiB. */
  shelfPart: (id: string, from: number, length: number) => call.loggedBytes("shelf_part", { id, from, length }),

  /** Takes a shelf item's id and puts the link on the clipboard. Rejects with "size", "many" or another text. */
  shareMake: (id: string) => call.raw("share_make", { id }),
  shareList: () => call.logged<LinkView[]>("share_list"),
  shareCopy: (id: string) => call.logged<boolean>("share_copy", { id }),
  shareDelete: (id: string) => call.logged<boolean>("share_delete", { id }),
});
