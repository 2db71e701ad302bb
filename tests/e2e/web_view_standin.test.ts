import { type OutgoingHttpHeaders, request } from "node:http";
import { describe, expect, test } from "vitest";
import { sharedQuillet } from "./harness/index.ts";

/** The status that the relay answers with; unlike `fetch`, this can forge any header. */
function statusOf(url: URL, headers: OutgoingHttpHeaders, method = "GET"): Promise<number | undefined> {
  return new Promise((resolve, reject) => {
    request(url, { method, headers }, (response) => resolve(response.resume().statusCode))
      .on("upgrade", (response, socket) => resolve(socket.destroy() && response.statusCode))
      .on("error", reject)
      .end();
  });
}

describe("the web-view stand-in", () => {
  const shared = sharedQuillet();

  test("lets nobody in without its token, host and origin", async () => {
    const { relay, page } = shared();
    const at = (path: string) => new URL(path, relay.url);
    const token = at(relay.url).search;
    const cookie = (await page.context().cookies()).map(({ name, value }) => `${name}=${value}`).join("; ");
    const socket = {
      connection: "Upgrade",
      upgrade: "websocket",
      "sec-websocket-version": "13",
      "sec-websocket-key": "AAAAAAAAAAAAAAAAAAAAAA==",
    };
    const cases: [what: string, status: number, path: string, headers: OutgoingHttpHeaders, method?: string][] = [
      ["the token", 200, `/index.html${token}`, {}],
      ["the cookie, for a file", 200, "/index.html", { cookie }],
      ["no token", 403, "/", {}],
      ["no token, for a file", 403, "/index.html", {}],
      ["a wrong token", 403, `/?token=${"0".repeat(32)}`, {}],
      ["a rebound host name", 403, `/${token}`, { host: "evil.example" }],
      ["another origin", 403, `/call/boot${token}`, { origin: "http://evil.example" }, "POST"],
      ["the cookie, for the document", 403, "/", { cookie }],
      ["the cookie, for a call", 403, "/call/boot", { cookie }, "POST"],
      ["the cookie, for the socket", 403, "/.standin/socket", { ...socket, cookie }],
      ["another origin, for the socket", 403, `/.standin/socket${token}`, { ...socket, origin: "http://evil.example" }],
    ];
    for (const [what, status, path, headers, method] of cases) {
      expect(await statusOf(at(path), headers, method), what).toBe(status);
    }
  });

  test("carries a large body to the program and stays in step", async () => {
    const url = new URL(shared().relay.url);
    url.pathname = "/call/no_such_command";
    const response = await fetch(url, { method: "POST", body: new Uint8Array(80 << 20) });
    expect([response.status, await response.text()]).toEqual([400, "Command no_such_command not found"]);
    await expect(shared().call("boot")).resolves.toBeTruthy();
  });

  test("keeps local storage in the home, not in the browser", async () => {
    const app = shared();
    await app.page.evaluate(() => localStorage.setItem("kept", "çğ"));
    // Its reply shows that the relay has heard what came before.
    await app.call("boot");
    const session = await app.page.context().newCDPSession(app.page);
    await session.send("Storage.clearDataForOrigin", { origin: new URL(app.relay.url).origin, storageTypes: "all" });
    await app.page.evaluate(() => sessionStorage.clear());
    expect(await app.page.evaluate(() => localStorage.getItem("kept"))).toBeNull();

    await app.restart();
    expect(await app.page.evaluate(() => localStorage.getItem("kept"))).toBe("çğ");
  });
});
