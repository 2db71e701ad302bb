// A scripted model for the real agents, on loopback. It speaks the four wire forms that they use: the Messages API
// (Claude Code), the Responses API (Codex), chat completions (Copilot CLI, OpenCode) and Gemini's own generateContent
// (Gemini CLI). The first call of the
// conversation that offers the agent's shell tool is answered with a call of that tool, and each answer of a tool with
// the next call that the script holds, if any; every other call, and every side call the agent makes, with plain text.
// Each request is appended to a file, one JSON line each, so that the check can see what reached the model: a tool's
// output, or the reason that it was refused. A check that follows the turn holds each answer that comes after a tool
// until it lets that answer go.

import { appendFileSync, existsSync } from "node:fs";
import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import { join } from "node:path";
import { text } from "node:stream/consumers";

export interface ToolCall {
  /** The tool to call, by the name under which the agent offers it. */
  tool: string;
  arguments: Record<string, unknown>;
}

export interface Script extends ToolCall {
  /** The calls to make after the first, one at each answer of a tool. */
  then?: ToolCall[];
  /** The last answer, once the tool has run or has been refused. */
  reply: string;
  /** The file that collects the requests. */
  record: string;
  /**
   * A folder through which the check holds the turn: the answer to a call that carries the outcome of n tools waits
   * until a file named n is there, so that the check sees what the agent shows while the n-th tool is its last step.
   */
  gate?: string;
}

export interface Recorded {
  method: string;
  url: string;
  body: unknown;
}

type Body = Record<string, unknown>;
type Answer = { kind: "tool"; id: string; call: ToolCall } | { kind: "text" };

const modelName = "scripted";
const usage = { input_tokens: 10, output_tokens: 5 };

/** Whether the request offers a tool of that name, in any of the four forms. */
function offers(body: Body, name: string): boolean {
  const tools = Array.isArray(body.tools) ? (body.tools as Body[]) : [];
  // Gemini declares its tools in groups.
  const declared = tools.flatMap((tool) => (Array.isArray(tool.functionDeclarations) ? tool.functionDeclarations : []));
  return [...tools, ...(declared as Body[])].some(
    (tool) => tool.name === name || (tool.function as Body | undefined)?.name === name,
  );
}

/** How many times a tool has answered in this conversation: its output, or its refusal, is in the request. */
function toolResults(body: Body): number {
  const items = [...((body.messages as Body[] | undefined) ?? []), ...((body.input as Body[] | undefined) ?? [])];
  const contents = items.flatMap((item) => (Array.isArray(item.content) ? (item.content as Body[]) : []));
  const parts = ((body.contents as Body[] | undefined) ?? []).flatMap((turn) =>
    Array.isArray(turn.parts) ? (turn.parts as Body[]) : [],
  );
  return (
    items.filter((item) => item.role === "tool" || `${item.type}`.endsWith("_call_output")).length +
    contents.filter((part) => part.type === "tool_result").length +
    parts.filter((part) => part.functionResponse !== undefined).length
  );
}

let calls = 0;

function answerFor(script: Script, body: Body): Answer {
  calls += 1;
  const call = [script, ...(script.then ?? [])][toolResults(body)];
  if (offers(body, script.tool) && call) return { kind: "tool", id: `call_${calls}`, call };
  return { kind: "text" };
}

function sendEvents(response: ServerResponse, events: [string | undefined, unknown][]): void {
  response.writeHead(200, { "content-type": "text/event-stream", "cache-control": "no-cache" });
  for (const [name, data] of events) {
    if (name) response.write(`event: ${name}\n`);
    response.write(`data: ${typeof data === "string" ? data : JSON.stringify(data)}\n\n`);
  }
  response.end();
}

function sendJson(response: ServerResponse, value: unknown, status = 200): void {
  response.writeHead(status, { "content-type": "application/json" });
  response.end(JSON.stringify(value));
}

function messages(script: Script, body: Body, response: ServerResponse): void {
  const answer = answerFor(script, body);
  const id = `msg_${calls}`;
  const block =
    answer.kind === "tool"
      ? { type: "tool_use", id: answer.id, name: answer.call.tool, input: answer.call.arguments }
      : { type: "text", text: script.reply };
  const stopReason = answer.kind === "tool" ? "tool_use" : "end_turn";
  const message = { id, type: "message", role: "assistant", model: body.model ?? modelName, usage };
  if (!body.stream) {
    sendJson(response, { ...message, content: [block], stop_reason: stopReason, stop_sequence: null });
    return;
  }
  const delta =
    block.type === "tool_use"
      ? { type: "input_json_delta", partial_json: JSON.stringify(block.input) }
      : { type: "text_delta", text: script.reply };
  const opened = block.type === "tool_use" ? { ...block, input: {} } : { ...block, text: "" };
  sendEvents(response, [
    ["message_start", { type: "message_start", message: { ...message, content: [], stop_reason: null } }],
    ["content_block_start", { type: "content_block_start", index: 0, content_block: opened }],
    ["content_block_delta", { type: "content_block_delta", index: 0, delta }],
    ["content_block_stop", { type: "content_block_stop", index: 0 }],
    ["message_delta", { type: "message_delta", delta: { stop_reason: stopReason, stop_sequence: null }, usage }],
    ["message_stop", { type: "message_stop" }],
  ]);
}

function responses(script: Script, body: Body, response: ServerResponse): void {
  const answer = answerFor(script, body);
  const id = `resp_${calls}`;
  const item =
    answer.kind === "tool"
      ? {
          type: "function_call",
          id: `fc_${calls}`,
          call_id: answer.id,
          name: answer.call.tool,
          arguments: JSON.stringify(answer.call.arguments),
          status: "completed",
        }
      : {
          type: "message",
          id: `m_${calls}`,
          role: "assistant",
          status: "completed",
          content: [{ type: "output_text", text: script.reply, annotations: [] }],
        };
  const shell = { id, object: "response", model: body.model ?? modelName, created_at: Math.floor(Date.now() / 1000) };
  const totals = { ...usage, total_tokens: usage.input_tokens + usage.output_tokens };
  sendEvents(response, [
    ["response.created", { type: "response.created", response: { ...shell, status: "in_progress", output: [] } }],
    ["response.output_item.added", { type: "response.output_item.added", output_index: 0, item }],
    ["response.output_item.done", { type: "response.output_item.done", output_index: 0, item }],
    [
      "response.completed",
      { type: "response.completed", response: { ...shell, status: "completed", output: [item], usage: totals } },
    ],
  ]);
}

function chatCompletions(script: Script, body: Body, response: ServerResponse): void {
  const answer = answerFor(script, body);
  const id = `chatcmpl_${calls}`;
  const called = answer.kind === "tool" ? answer.call : script;
  const call = { id: answer.kind === "tool" ? answer.id : "", type: "function" };
  const toolCall = { ...call, function: { name: called.tool, arguments: JSON.stringify(called.arguments) } };
  const finish = answer.kind === "tool" ? "tool_calls" : "stop";
  const shell = { id, model: body.model ?? modelName, created: Math.floor(Date.now() / 1000) };
  const totals = { prompt_tokens: 10, completion_tokens: 5, total_tokens: 15 };
  const message =
    answer.kind === "tool"
      ? { role: "assistant", content: null, tool_calls: [toolCall] }
      : { role: "assistant", content: script.reply };
  if (!body.stream) {
    const choice = { index: 0, message, finish_reason: finish };
    sendJson(response, { ...shell, object: "chat.completion", choices: [choice], usage: totals });
    return;
  }
  const chunk = (delta: Body, finishReason: string | null, extra: Body = {}) => ({
    ...shell,
    object: "chat.completion.chunk",
    choices: [{ index: 0, delta, finish_reason: finishReason }],
    ...extra,
  });
  const delta =
    answer.kind === "tool"
      ? { role: "assistant", content: null, tool_calls: [{ index: 0, ...toolCall }] }
      : { role: "assistant", content: script.reply };
  sendEvents(response, [
    [undefined, chunk(delta, null)],
    [undefined, chunk({}, finish, { usage: totals })],
    [undefined, "[DONE]"],
  ]);
}

/** Gemini's generateContent, whole or as server-sent events of the same shape. */
function generateContent(script: Script, body: Body, stream: boolean, response: ServerResponse): void {
  const answer = answerFor(script, body);
  const part =
    answer.kind === "tool"
      ? { functionCall: { id: answer.id, name: answer.call.tool, args: answer.call.arguments } }
      : { text: script.reply };
  const reply = {
    candidates: [{ content: { role: "model", parts: [part] }, finishReason: "STOP", index: 0 }],
    usageMetadata: { promptTokenCount: 10, candidatesTokenCount: 5, totalTokenCount: 15 },
    modelVersion: modelName,
    responseId: `gen_${calls}`,
  };
  if (stream) sendEvents(response, [[undefined, reply]]);
  else sendJson(response, reply);
}

/** Until the check lets the answer that follows the n-th tool go; at once for the first call. */
async function released(script: Script, body: Body): Promise<void> {
  const done = toolResults(body);
  if (!script.gate || done === 0) return;
  const file = join(script.gate, `${done}`);
  while (!existsSync(file)) await new Promise((resolve) => setTimeout(resolve, 50));
}

async function handle(script: Script, request: IncomingMessage, response: ServerResponse): Promise<void> {
  const raw = await text(request);
  let body: Body = {};
  try {
    body = raw ? JSON.parse(raw) : {};
  } catch {
    body = { raw };
  }
  const path = new URL(request.url ?? "/", "http://model").pathname;
  const recorded: Recorded = { method: request.method ?? "", url: request.url ?? "", body };
  appendFileSync(script.record, `${JSON.stringify(recorded)}\n`);
  await released(script, body);

  if (request.method === "POST" && path.endsWith("/messages/count_tokens")) sendJson(response, { input_tokens: 10 });
  else if (request.method === "POST" && path.endsWith("/messages")) messages(script, body, response);
  else if (request.method === "POST" && path.endsWith("/responses")) responses(script, body, response);
  else if (request.method === "POST" && path.endsWith("/chat/completions")) chatCompletions(script, body, response);
  else if (request.method === "POST" && path.endsWith(":countTokens")) sendJson(response, { totalTokens: 10 });
  else if (request.method === "POST" && path.endsWith(":generateContent"))
    generateContent(script, body, false, response);
  else if (request.method === "POST" && path.endsWith(":streamGenerateContent")) {
    generateContent(script, body, true, response);
  } else if (request.method === "GET" && path.endsWith("/models")) {
    const model = { id: modelName, object: "model", created: 0, owned_by: "quillet", display_name: modelName };
    sendJson(response, { object: "list", data: [model], has_more: false });
  } else sendJson(response, { error: { type: "not_found", message: `No ${request.method} ${path} here` } }, 404);
}

/** Starts the model on that port of loopback. */
export async function startModel(script: Script, port: number): Promise<Server> {
  const server = createServer((request, response) => {
    handle(script, request, response).catch((error: Error) => {
      if (!response.headersSent) sendJson(response, { error: { message: error.message } }, 500);
      else response.destroy(error);
    });
  });
  await new Promise<void>((resolve, reject) => server.once("error", reject).listen(port, "127.0.0.1", resolve));
  return server;
}
