import { expect, test } from "vitest";
import { built, type Home, prepareQuillet, type Quillet, settingsFile, startQuillet, until } from "./harness/index.ts";

async function settingsOf(app: Quillet): Promise<Record<string, unknown>> {
  return (await app.call<{ settings: Record<string, unknown> }>("boot")).settings;
}

test("unusable settings are kept once, however often the program starts, and the defaults apply", async () => {
  const app = await startQuillet({ settings: "[1,2" });
  await app.restart();

  const copies = app.home.list("%APPDATA%/Quillet").filter((name) => name.includes("corrupt"));
  expect(copies).toEqual([expect.stringMatching(/^settings\.json\.corrupt-\d{8}-\d{6}$/)]);
  const copy = app.home.windowsPath(`%APPDATA%/Quillet/${copies[0]}`);
  expect(app.home.read(copy)).toBe("[1,2");
  expect(app.log().split(`is not usable — kept as ${copy}, using the defaults`)).toHaveLength(3);
  expect(await settingsOf(app)).toMatchObject({ theme: "system", edge: "top", spot: 0.5, mascot: true });
});

test("saved settings outlive the program, which quits cleanly", async () => {
  const app = await startQuillet({ user: "Şule O'Brien", settings: { theme: "dark", mascot: "no" } });
  const loaded = await settingsOf(app);
  expect(loaded).toMatchObject({ theme: "dark", mascot: true });

  await app.call("save_settings", { settings: { ...loaded, language: "tr" } });
  expect(await app.events.next("settings-changed")).toMatchObject({ language: "tr" });
  expect(app.home.readJson(settingsFile)).toMatchObject({ theme: "dark", language: "tr" });

  // The program may be gone before it has answered.
  app.call("quit_app").catch(() => {});
  expect(await app.exited()).toBe(0);
  await app.restart();
  expect(await settingsOf(app)).toEqual({ ...loaded, language: "tr" });
});

test("the hook helper is installed from the program's own folder and from nowhere else", async () => {
  const installed = ".quillet/bin/quillet-hook.exe";
  const app = await prepareQuillet({
    installFolder: "Programs/Quillet",
    files: { "Programs/release/quillet-hook.exe": "planted", [installed]: "older" },
  });
  app.home.remove(app.hookExe);
  await app.start();
  await app.waitForLog("quillet-hook.exe not found");
  expect(app.home.read(installed)).toBe("older");

  app.home.write(app.hookExe, "shipped");
  await app.restart();
  expect(app.home.read(installed)).toBe("shipped");
  expect(app.home.list(".quillet/bin")).toEqual(["quillet-hook.exe"]);
});

test("a web view that cannot be made ends the program, which tells why", async () => {
  const app = await prepareQuillet();
  // Without the address of a browser to show the page in, the runtime refuses to make one.
  const { status, stderr } = await app.home.run(app.exe);

  expect(status).not.toBe(0);
  expect(stderr).toContain("error while running Quillet: web view: ");
  expect(await app.waitForLog("web view: ")).toMatch(/environment/);
});

test("without a web view runtime the program offers its download and ends", async () => {
  const app = await prepareQuillet();
  const { home } = app;
  await home.run("reg", ["delete", "HKLM\\Software\\Microsoft\\EdgeUpdate", "/f", "/reg:32"]);
  const opener = home.recorder("C:/Windows/System32/rundll32.exe");

  const program = home.start(app.exe);
  await app.waitForLog("the WebView2 Runtime is missing");
  // The dialog is in the middle of the screen, and Yes is its default.
  await until("the dialog to be answered", async () => {
    await home.startOnHost("xdotool", ["mousemove", "960", "540", "key", "Return"]).finished();
    return !program.running;
  });

  expect(program.status).toBe(0);
  expect((await opener.waitFor("start")).commandLine).toContain("/fwlink/p/?LinkId=2124703");
});

const runtimeKey = "Software\\Microsoft\\EdgeUpdate\\ClientState\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
const runtimeLibrary = built("../webview/120.0.0.0/EBWebView/x64/EmbeddedBrowserWebView.dll");

/** Names `folder` as the installed runtime under `root`, after putting a copy of the runtime there if asked. */
async function registerRuntime(home: Home, root: "HKLM" | "HKCU", folder: string, withLibrary = false) {
  if (withLibrary) home.copy(runtimeLibrary, `${folder}\\EBWebView\\x64\\EmbeddedBrowserWebView.dll`);
  const { status } = await home.run("reg", [
    "add",
    `${root}\\${runtimeKey}`,
    "/v",
    "EBWebView",
    "/d",
    folder,
    "/f",
    "/reg:32",
  ]);
  expect(status).toBe(0);
}

test("a WebView2Loader.dll beside the program is used, and the registry is then not asked", async () => {
  const folder = "C:\\Program Files\\Quillet";
  const app = await startQuillet({
    installFolder: folder,
    beforeStart: async (home) => {
      home.copy(runtimeLibrary, `${folder}\\WebView2Loader.dll`);
      await home.run("reg", ["delete", "HKLM\\Software\\Microsoft\\EdgeUpdate", "/f", "/reg:32"]);
    },
  });

  expect(await app.call("boot")).toHaveProperty("settings");
});

test.for([
  { entry: "names the least version", folder: "C:\\Runtime\\86.0.616.0", library: true, found: true },
  { entry: "names an older version", folder: "C:\\Runtime\\86.0.615.99", library: true, found: false },
  { entry: "is empty", folder: "", library: false, found: false },
  { entry: "is a relative folder", folder: "120.0.0.0", library: false, found: false },
  { entry: "names a folder without the runtime", folder: "C:\\Gone\\130.0.0.0", library: false, found: false },
])("a machine's runtime entry that $entry is used only when sound, and then the user's is asked", async (entry) => {
  const app = await prepareQuillet();
  const { home } = app;
  await home.run("reg", ["delete", "HKLM\\Software\\Microsoft\\EdgeUpdate", "/f", "/reg:32"]);
  await registerRuntime(home, "HKLM", entry.folder, entry.library);
  if (entry.found) {
    await app.start();
    expect(await app.call("boot")).toHaveProperty("settings");
    return;
  }

  const missing = home.start(app.exe);
  await app.waitForLog("the WebView2 Runtime is missing");
  await missing.kill();
  // With that entry still in the machine's hive, a good one in the user's own is found.
  await registerRuntime(home, "HKCU", "C:\\Runtime\\120.0.0.0", true);
  await app.start();
  expect(await app.call("boot")).toHaveProperty("settings");
});
