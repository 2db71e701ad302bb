// Answers the browser's HTTP requests, nearly all of them by asking the program.

import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import type { IncomingMessage, ServerResponse } from "node:http";
import { basename, join } from "node:path";
import type { Gate } from "./gate.ts";
import type { Answer, Program } from "./program.ts";
import { loadStorage } from "./storage.ts";

const PAGE_SCRIPT = readFileSync(new URL("page.js", import.meta.url), "utf8");
const PAGE_SCRIPT_PATH = "/.standin/page.js";
const UPLOAD_PATH = "/.standin/upload";
const ERROR_STATUS = { unknown: 0, cancelled: 14 };
/** These speak of the relay, not of the program's origin. */
const RELAY_HEADERS = new Set(["host", "cookie", "referer", "origin", "connection"]);

export interface SiteContext {
  gate: Gate;
  /** Waits for a program that has navigated to its page. */
  program(): Promise<Program>;
  fault(text: string): void;
}

export async function serve(context: SiteContext, request: IncomingMessage, response: ServerResponse): Promise<void> {
  const access = context.gate.access(request);
  const url = access === "none" ? undefined : new URL(request.url ?? "", context.gate.origin);
  const onlyReads = request.method === "GET" && url?.pathname !== "/" && !url?.pathname.startsWith("/.standin/");
  if (!url || (access === "read" && !onlyReads)) {
    response.writeHead(403).end("Forbidden");
    return;
  }

  const body = await readBody(request);
  const program = await context.program();
  response.setHeader("Cache-Control", "no-store");
  if (url.pathname === PAGE_SCRIPT_PATH) {
    const start = { view: program.view, storage: loadStorage(program.dataFolder) };
    response.setHeader("Content-Type", "text/javascript; charset=utf-8");
    response.end(`{const START = ${JSON.stringify(start)};\n${PAGE_SCRIPT}}`);
  } else if (url.pathname === UPLOAD_PATH) {
    response.end(keepUpload(program, url.searchParams.get("name") ?? "", body));
  } else if (url.pathname === "/") {
    await serveDocument(context, program, request, response);
  } else {
    url.searchParams.delete("token");
    const uri = new URL(url.pathname + url.search, program.uri).href;
    respond(response, await fetchFrom(context, program, uri, request, body));
  }
}

/** Raises the events of a navigation in the order of the real web view; the page reports its completion. */
async function serveDocument(
  context: SiteContext,
  program: Program,
  request: IncomingMessage,
  response: ServerResponse,
): Promise<void> {
  const uri = program.uri ?? "";
  const { allowed } = await program.ask("navigation-starting", { uri });
  const answer = allowed ? await fetchFrom(context, program, uri, request) : { body: Buffer.alloc(0) };
  if (answer.status !== 200) {
    const errorStatus = allowed ? ERROR_STATUS.unknown : ERROR_STATUS.cancelled;
    void program.ask("navigation-completed", { success: false, errorStatus });
    respond(response, answer);
    return;
  }
  // A file of the same origin, so that the program's content security policy stands unchanged.
  const script = `<script src="${PAGE_SCRIPT_PATH}?token=${context.gate.token}"></script>`;
  const html = answer.body.toString().replace(/(?=<script|<\/head>|$)/i, script);
  response.setHeader("Set-Cookie", context.gate.setCookie);
  respond(response, { ...answer, body: Buffer.from(html) });
}

async function fetchFrom(
  context: SiteContext,
  program: Program,
  uri: string,
  request: IncomingMessage,
  body?: Buffer,
): Promise<Answer> {
  const headers = Object.entries(request.headers).filter(([name]) => !RELAY_HEADERS.has(name));
  if (request.headers.origin) headers.push(["Origin", new URL(uri).origin]);
  if (request.headers.referer) headers.push(["Referer", program.uri]);
  const answer = await program.ask("resource", { uri, method: request.method, headers }, body);
  if (!answer.status && !answer.closed) context.fault(`Nobody answered ${uri}, so it would go to the network`);
  return answer;
}

function respond(response: ServerResponse, { status = 502, headers = "", body }: Answer): void {
  for (const [, name = "", value = ""] of headers.matchAll(/^([^:\r\n]+):\s*(.*)$/gm)) response.setHeader(name, value);
  response.setHeader("Content-Length", body.length);
  response.writeHead(status).end(body);
}

async function readBody(request: IncomingMessage): Promise<Buffer> {
  return Buffer.concat(await request.toArray());
}

/** Gives a file that was dropped on the browser a path in the prefix. */
function keepUpload(program: Program, name: string, bytes: Buffer): string {
  mkdirSync(program.tempFolder, { recursive: true });
  const path = join(mkdtempSync(join(program.tempFolder, "dropped-")), basename(name));
  writeFileSync(path, bytes);
  return path;
}
