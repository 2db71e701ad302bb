import { describe, expect, it, vi } from "vitest";
import { FakeHost } from "./fake-host.ts";
import { createBridge, type IslandApi } from "./index.ts";

const SESSION = { id: "s1", agent: "codex", project: "shop", cwd: "C:\\shop", state: "working" };

/** A bridge over the real transport, with the web view's end of the channel in the test's hands. */
function hostedBridge() {
  const listeners: ((event: { data: unknown }) => void)[] = [];
  const sent: { id: unknown }[] = [];
  const webview = {
    postMessage: vi.fn((message: { id: unknown }) => sent.push(message)),
    postMessageWithAdditionalObjects: vi.fn(),
    addEventListener: (_type: string, listener: (event: { data: unknown }) => void) => listeners.push(listener),
  };
  vi.stubGlobal("chrome", { webview });
  const deliver = (data: unknown) => {
    for (const listener of listeners) listener({ data });
  };
  return { ...createBridge(), webview, sent, deliver };
}

describe("the transport", () => {
  it("pairs replies with calls in any order, and leaves other scripts' replies alone", async () => {
    const { api, sent, deliver } = hostedBridge();
    const zoom = api.fitZoom(1.5);
    const text = api.shelfText("7");
    expect(sent[0]).toEqual({ id: expect.anything(), command: "fit_zoom", args: { dpr: 1.5 } });

    for (const stray of [{ id: 1, result: true }, { id: "1", error: "no" }, {}, "text", null]) deliver(stray);
    deliver({ id: sent[1]?.id, error: "language" });
    deliver({ id: sent[0]?.id, result: false });
    await expect(text).rejects.toBe("language");
    expect(await zoom).toBe(false);
  });

  it("does not take a reply meant for an earlier load of the page", () => {
    const [before, after] = [hostedBridge(), hostedBridge()];
    void before.api.boot();
    void after.api.boot();
    expect(after.sent[0]?.id).not.toBe(before.sent[0]?.id);
  });

  it("gives an event to each of its handlers, and logs those that fail", async () => {
    const { listen, sent, deliver } = hostedBridge();
    const heard: string[] = [];
    listen("tray", () => {
      throw new Error("at once");
    });
    listen("tray", () => Promise.reject("later"));
    listen("tray", (item) => heard.push(item));
    listen("shortcut", (action) => heard.push(action));

    deliver({ event: "tray", payload: "pause" });
    deliver({ event: "pipe-error", payload: "busy" });
    expect(heard).toEqual(["pause"]);
    await expect
      .poll(() => sent)
      .toMatchObject([{ args: { message: "event tray: Error: at once" } }, { args: { message: "event tray: later" } }]);
  });

  it("carries bytes both ways, and every failure as a text", async () => {
    const { api, sent } = hostedBridge();
    const bytes = new Uint8Array([0, 255, 7]);
    const fetch = vi.fn();
    vi.stubGlobal("fetch", fetch);

    fetch.mockResolvedValueOnce(new Response('"a small.png"'));
    expect(await api.pictureSave("7", "small", "png", bytes)).toBe("a small.png");
    expect(fetch.mock.lastCall).toMatchObject([
      "/call/picture_save",
      { method: "POST", headers: { "x-id": "7", "x-what": "small", "x-kind": "png" }, body: bytes },
    ]);

    fetch.mockResolvedValueOnce(new Response(bytes));
    expect(await api.shelfPart("7", 4, 3)).toEqual(bytes.buffer);
    expect(fetch.mock.lastCall).toMatchObject(["/call/shelf_part", { body: '{"id":"7","from":4,"length":3}' }]);

    fetch.mockResolvedValueOnce(new Response("more than was announced", { status: 400 }));
    await expect(api.phoneFilePart("t", bytes)).rejects.toBe("more than was announced");

    fetch.mockRejectedValueOnce(new TypeError("Failed to fetch"));
    expect(await api.pictureBytes("7")).toBeNull();
    expect(sent).toMatchObject([{ args: { message: "picture_bytes: TypeError: Failed to fetch" } }]);
  });

  it("attaches dropped files to the drop message", () => {
    const { dropFiles, webview } = hostedBridge();
    const file = new File([], "notes.txt");
    dropFiles(new Set([file]));
    expect(webview.postMessageWithAdditionalObjects).toHaveBeenCalledExactlyOnceWith("quillet-drop", [file]);
  });

  it("yields null in an ordinary browser, and asks nobody", async () => {
    const fetch = vi.fn();
    vi.stubGlobal("fetch", fetch);
    const { api, listen, dropFiles } = createBridge();
    listen("tray", () => {});
    dropFiles([]);
    expect([await api.boot(), await api.pictureBytes("7")]).toEqual([null, null]);
    await expect(api.updateCheck()).rejects.toBeTypeOf("string");
    expect(fetch).not.toHaveBeenCalled();
  });
});

describe("the calls", () => {
  it("log a failure once and yield null, even when the log fails too", async () => {
    const host = new FakeHost().fail("clips_list", "broken").fail("log_line", "disk full");
    expect(await host.bridge.api.clips("")).toBeNull();
    expect(host.log).toEqual(["clips_list: broken"]);
  });

  it("reject only where the view shows the error", async () => {
    const refuse = () => Promise.reject("no");
    const { api } = createBridge({ call: refuse, download: refuse, upload: refuse, listen() {}, dropFiles() {} });
    const rejecting: string[] = [];
    for (const [name, method] of Object.entries(api)) {
      await Reflect.apply(method, api, [SESSION, SESSION]).catch(() => rejecting.push(name));
    }
    expect(rejecting.sort().join(" ")).toBe(
      "apply phoneFilePart phonePair phoneTest pictureSave preview shareMake shelfText talkRead updateCheck updateInstall",
    );
  });

  it.each<[string, (api: IslandApi) => Promise<unknown>, object]>([
    ["hooks_preview", (api) => api.preview("claude", true), { install: true }],
    ["status_line_apply", (api) => api.apply("limits", true, "f"), { install: true, fingerprint: "f" }],
    ["agent_hooks_preview", (api) => api.preview("gemini", false), { agent: "gemini", install: false }],
    ["volume_set", (api) => api.volumeSet("a.exe", { level: 50 }), { app: "a.exe", level: 50 }],
    ["volume_set", (api) => api.volumeSet(null, { muted: true }), { app: null, muted: true }],
    ["set_collapsed", (api) => api.setCollapsed(false), { collapsed: false, x: 0, y: 0, width: 0, height: 0 }],
    [
      "next_add",
      (api) => api.nextAdd(SESSION, "test it", ""),
      { session: "s1", agent: "codex", project: "shop", cwd: "C:\\shop", text: "test it", from: "" },
    ],
    [
      "shelf_send",
      (api) => api.shelfSend(["7"], SESSION),
      { ids: ["7"], agent: "codex", sessionId: "s1", cwd: "C:\\shop" },
    ],
  ])("shape the arguments of %s", async (command, act, args) => {
    const host = new FakeHost();
    await act(host.bridge.api);
    expect(host.calls).toEqual([{ command, args }]);
  });
});
