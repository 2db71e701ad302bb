// What the page can ask of the program, and that nobody else can.

import { once } from "node:events";
import { request } from "node:http";
import { expect, onTestFinished, test } from "vitest";
import { Internet, serviceHost } from "../standins/network/internet.ts";
import { CommandError, sharedQuillet, startQuillet, until } from "./harness/index.ts";

const app = sharedQuillet();

test.for([
  { command: "Boot", error: "Command Boot not found" },
  {
    command: "log_line",
    error: "invalid args `message` for command `log_line`: command log_line missing required key message",
  },
])("$command is refused with its reason, by message and by request", async ({ command, error }) => {
  await expect(app().call(command)).rejects.toEqual(new CommandError(error));
  await expect(app().callWithBytes(command, {})).rejects.toEqual(new CommandError(error));
});

test("commands are answered while others wait on the network", async () => {
  const internet = new Internet();
  onTestFinished(() => internet.close());
  let release = () => {};
  const answer = new Promise<undefined>((resolve) => {
    release = () => resolve(undefined);
  });
  internet.serve(() => answer);
  const own = await startQuillet({ settings: { updates: false }, beforeStart: (home) => internet.connect(home) });
  // More than the processors, so that a pool of fixed size would hold them all.
  const waiting = Array.from({ length: 24 }, () => own.call("update_check").catch((error: Error) => error.message));
  await until("every check to reach the service", () => internet.requests.length === waiting.length);

  expect(await own.call("boot")).toHaveProperty("settings");
  expect(await own.call("spend")).toHaveProperty("models");
  release();
  expect(new Set(await Promise.all(waiting))).toEqual(new Set([`${serviceHost}/download/latest.json: 404`]));
});

test("text reaches the program intact, by message and by request", async () => {
  await app().call("log_line", { message: 'İleti "1" 🪶' });
  await app().callWithBytes("log_line", { message: 'İstek "2" 🪶' });

  expect(app().log()).toContain('ui  İleti "1" 🪶');
  expect(app().log()).toContain('ui  İstek "2" 🪶');
});

test("other origins are not heard, not visited and get no window", async () => {
  const { relay } = app();
  const logLine = (message: string) => ({ id: message, command: "log_line", args: { message } });
  for (const origin of ["https://example.com", "http://quillet.localhost.example.com", "http://quillet.localhost:81"]) {
    await relay.postFrom(`${origin}/`, logLine("from outside"));
    expect(await relay.mayNavigate(`${origin}/`), origin).toBe(false);
    expect(await relay.mayOpenWindow(`${origin}/`), origin).toBe(false);
  }

  await relay.postFrom("http://quillet.localhost/", logLine("from inside"));
  await app().waitForLog("from inside");
  expect(app().log()).not.toContain("from outside");
});

test("the page cannot run a script that it was not built with", async () => {
  const ran = await app().page.evaluate(() => {
    document.head.append(Object.assign(document.createElement("script"), { text: "window.injected = true" }));
    return "injected" in window;
  });

  expect(ran).toBe(false);
  await expect.poll(() => app().takeFaults()).toEqual([expect.stringContaining("Content Security Policy")]);
});

test("only web links are opened, as one argument of the system's opener", async () => {
  const opener = app().home.recorder("C:/Windows/System32/rundll32.exe");

  await app().call("open_url", { url: "file:///C:/Windows/notepad.exe" });
  await app().call("open_url", { url: "https://example.com/?a=1&b=2" });

  await opener.waitFor("start");
  const opened = opener.records("start").map((start) => start.arguments);
  expect(opened).toEqual([["url.dll,FileProtocolHandler", "https://example.com/?a=1&b=2"]]);
});

test("a page whose process failed comes back and is answered", async () => {
  const reloaded = app().page.waitForEvent("load");
  await app().relay.failProcess();
  await reloaded;

  expect(await app().call("boot")).toHaveProperty("settings");
});

test("the stand-in serves only a browser that has its token and its address", async () => {
  const { origin, search, port } = new URL(app().relay.url);
  const statusOf = async (query: string, headers = {}) => {
    const call = request(`${origin}/call/boot${query}`, {
      method: "POST",
      headers: { "content-type": "application/json", ...headers },
    });
    const [response] = await once(call.end("{}"), "response");
    return response.resume().statusCode;
  };

  expect(await statusOf(search)).toBe(200);
  expect(await statusOf("")).toBe(403);
  expect(await statusOf(`?token=${"0".repeat(32)}`)).toBe(403);
  expect(await statusOf(search, { origin: "https://example.com" })).toBe(403);
  expect(await statusOf(search, { host: `example.com:${port}` })).toBe(403);
});
