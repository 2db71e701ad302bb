import { generateKeyPairSync, type KeyObject, sign } from "node:crypto";
import { readFileSync } from "node:fs";
import { expect, onTestFinished, test } from "vitest";
import {
  Internet,
  serviceHost,
  type WebReply,
  type WebRequest,
  type WebService,
} from "../standins/network/internet.ts";
import { trustingProgram, UpdateService } from "../standins/network/update_service.ts";
import { built, startQuillet, until } from "./harness/index.ts";

const installer = "%TEMP%/Quillet-update/Quillet_1.3.10_x64-setup.exe";
const badCertificate = /^quillet\.invalid: error 12(037|038|045|157|175)$/;

async function start({ trusted = true, expired = false, installed = true, hosts = [serviceHost], settings = {} } = {}) {
  const internet = new Internet(hosts, { expired });
  onTestFinished(() => internet.close());
  const service = new UpdateService();
  internet.serve(service.answer);
  const app = await startQuillet({
    exe: trustingProgram,
    installFolder: "Programs/Quillet",
    files: { "%TEMP%/Quillet-update/old.exe": "", ...(installed && { "Programs/Quillet/uninstall.exe": "" }) },
    // Keeps the daily check out of the test, however long it takes.
    settings: { updates: false, ...settings },
    beforeStart: (home) => internet.connect(home, { trusted }),
  });
  return { app, service, internet };
}

test("only what the key signed is installed, silently, and the program makes way", async () => {
  const { app, service, internet } = await start();
  await until("the last download to be removed", () => !app.home.exists("%TEMP%/Quillet-update"));
  await expect(app.call("update_check")).rejects.toThrow(`${serviceHost}/download/latest.json: 404`);
  expect(internet.requests[0]?.headers["user-agent"]).toBe("Quillet");

  service.publish("1.3.10");
  if (service.letter) service.letter.signed += " ";
  await expect(app.call("update_check")).rejects.toThrow("not signed by Quillet");
  service.publish("1.3.10", { en: "x".repeat(65_536) });
  await expect(app.call("update_check")).rejects.toThrow(`${serviceHost}: larger than it should be`);
  await expect(app.call("update_install")).rejects.toThrow("there is nothing to install");

  const offer = service.publish("1.3.10");
  expect(await app.call("update_check")).toEqual(offer);
  service.installer.writeUInt8(service.installer.readUInt8(100) ^ 1, 100);
  await expect(app.call("update_install")).rejects.toThrow("the download is not what was signed");
  service.installer = Buffer.concat([service.installer, Buffer.alloc(1)]);
  await expect(app.call("update_install")).rejects.toThrow("larger than it should be");

  // The service serves the recording program, so the download will overwrite it with itself and keep its records.
  const recorder = app.home.recorder(installer);
  service.publish("1.3.10");
  // The program may end before its reply is out.
  app.call("update_install").catch(() => {});
  expect(await app.exited()).toBe(0);
  expect((await recorder.waitFor("start")).arguments).toEqual(["/S", "/UPDATE", "/R"]);
  expect(recorder.records("start")).toHaveLength(1);
  expect(app.log()).toContain("update: 1.3.4 makes way for 1.3.10");
});

test("the settings panel checks, tells of a failed install, and installs", async () => {
  const { app, service } = await start();
  const { page } = app;
  const awaitedVersion = () => page.evaluate(`localStorage.getItem("quillet.updating")`);
  await app.button("Settings").click();
  await app.button("Check now").click();
  await page.getByText(`${serviceHost} didn't answer`).waitFor();
  service.publish("1.3.4");
  await app.button("Check now").click();
  await page.getByText("This is the newest version").waitFor();
  await app.screenshot("updates/newest");

  service.publish("1.3.10");
  await app.button("Check now").click();
  await page.getByText("Quillet v1.3.10 is out").waitFor();
  await app.screenshot("updates/offer");
  service.installer = service.installer.subarray(1);
  await app.button("Update").click();
  await page.getByText("It didn't go through").waitFor();
  await app.screenshot("updates/failed");
  await app.waitForLog("update: the download is not what was signed");
  expect(await awaitedVersion()).toBeNull();

  service.publish("1.3.10");
  await app.button("Update").click();
  expect(await app.exited()).toBe(0);
  await until("the installer", () => app.home.exists(`${installer}.jsonl`));
  expect(await awaitedVersion()).toBe('"1.3.10"');
});

test.for([
  { theme: "light", language: "en", words: ["Settings", "Check now", "Update"] },
  { theme: "dark", language: "tr", words: ["Ayarlar", "Şimdi bak", "Güncelle"] },
])("the update row fits its frame ($theme, $language)", async ({ theme, language, words }) => {
  const { app, service } = await start({ settings: { theme, language } });
  const [settings, checkNow, update] = words.map((name) => app.button(name));
  const picture = async (name: string) => {
    expect(await app.clippedTexts(), name).toEqual([]);
    await app.screenshot(`updates/${theme}-${language}-${name}`);
  };
  await settings?.click();
  service.publish("1.3.4");
  await checkNow?.click();
  await app.page.locator(".soft", { hasText: language === "en" ? "newest" : "en yeni" }).waitFor();
  await picture("newest");

  service.publish("1.3.10", { en: "Faster, and it forgets nothing.", tr: "Daha hızlı ve hiçbir şeyi unutmuyor." });
  await checkNow?.click();
  await app.page.locator(".update-offer").waitFor();
  await picture("offer");
  service.installer = service.installer.subarray(1);
  await update?.click();
  await app.page.locator(".update-failed").waitFor();
  await picture("failed");
});

test("a copy that is not installed hears of a version but installs none, and the same version is no offer", async () => {
  const { app, service } = await start({ installed: false });
  service.publish("1.4.0");
  await app.call("update_check");
  await expect(app.call("update_install")).rejects.toThrow("this copy is not an installed one");

  service.publish("1.3.4");
  expect(await app.call("update_check")).toBeNull();
  await expect(app.call("update_install")).rejects.toThrow("there is nothing to install");
});

test.for([{ trusted: false }, { hosts: ["elsewhere.invalid"] }, { expired: true }])(
  "a bad certificate gets no request: %o",
  async (bad) => {
    const { app, service, internet } = await start(bad);
    service.publish("1.4.0");
    await expect(app.call("update_check")).rejects.toThrow(badCertificate);
    expect(internet.requests).toEqual([]);
  },
);

test("a hostile service or network gets nothing run", async () => {
  const { app, service, internet } = await start({ hosts: [serviceHost, "elsewhere.invalid"] });
  // Answers before the service does, and for the other host, whose certificate is as good.
  let hostile: WebService = () => undefined;
  internet.serve((request) => hostile(request));
  const ourKey = readFileSync(built("update-key.pem"));
  const theirKey = generateKeyPairSync("ed25519").privateKey;
  const signature = (key: KeyObject | Buffer, text: string) => sign(null, Buffer.from(text), key).toString("hex");
  const moved = (location: string): WebReply => ({ status: 302, headers: { location } });
  const letterTo = (location: string) => (request: WebRequest) =>
    request.host === serviceHost ? moved(location) : { body: service.letter };
  const installerTo = (location: string) => (request: WebRequest) =>
    request.path === "/download/latest.json"
      ? undefined
      : request.host === serviceHost
        ? moved(location)
        : { body: Buffer.alloc(service.installer.length) };

  type Letter = { signed: string; signature: string };
  const letters: [string, (letter: Letter) => void, RegExp | string][] = [
    ["another key", (letter) => (letter.signature = signature(theirKey, letter.signed)), "not signed by Quillet"],
    [
      "a signature over other bytes",
      (letter) => (letter.signature = signature(ourKey, letter.signed.replace("1.3.10", "1.3.11"))),
      "not signed by Quillet",
    ],
    [
      "a flipped bit",
      (letter) =>
        (letter.signature = letter.signature.replace(/^./, (digit) => (Number.parseInt(digit, 16) ^ 1).toString(16))),
      "not signed by Quillet",
    ],
    ["no hex", (letter) => (letter.signature = `zz${letter.signature.slice(2)}`), "the signature is not one"],
    ["cut short", () => (hostile = () => ({ body: service.letter, cutAfter: 40 })), /^unreadable: /],
    [
      "another host",
      (letter) => {
        letter.signature = signature(theirKey, letter.signed);
        hostile = letterTo("https://elsewhere.invalid/download/latest.json");
      },
      "not signed by Quillet",
    ],
    [
      "plain HTTP",
      () => (hostile = letterTo(`http://${serviceHost}/download/latest.json`)),
      /^quillet\.invalid: error 12/,
    ],
  ];
  for (const [what, tamper, error] of letters) {
    hostile = () => undefined;
    service.publish("1.3.10");
    if (service.letter) tamper(service.letter);
    await expect(app.call("update_check"), what).rejects.toThrow(error);
  }
  hostile = () => undefined;
  await expect(app.call("update_install")).rejects.toThrow("there is nothing to install");

  const installers: [string, WebService, RegExp | string][] = [
    [
      "cut short",
      ({ path }) => (path === "/download/latest.json" ? undefined : { body: service.installer, cutAfter: 70_000 }),
      /^the download is not what was signed$|^quillet\.invalid: /,
    ],
    ["another host", installerTo("https://elsewhere.invalid/x.exe"), "the download is not what was signed"],
    ["plain HTTP", installerTo(`http://${serviceHost}/x.exe`), /^quillet\.invalid: error 12/],
  ];
  for (const [what, tamper, error] of installers) {
    hostile = tamper;
    service.publish("1.3.10");
    await app.call("update_check");
    await expect(app.call("update_install"), what).rejects.toThrow(error);
  }
  hostile = () => undefined;
  const { sha256 } = service.publish("1.3.10");
  service.publish("1.3.10", undefined, { sha256: sha256.slice(2) });
  await app.call("update_check");
  await expect(app.call("update_install"), "a short digest").rejects.toThrow("the download is not what was signed");

  service.publish("1.3.10");
  await app.call("update_check");
  app.home.remove("Programs/Quillet/uninstall.exe");
  await expect(app.call("update_install"), "uninstalled").rejects.toThrow("this copy is not an installed one");

  // Of all the above, only the good install that follows runs anything.
  const recorder = app.home.recorder(installer);
  app.home.write("Programs/Quillet/uninstall.exe", "");
  app.call("update_install").catch(() => {});
  expect(await app.exited()).toBe(0);
  await recorder.waitFor("start");
  expect(recorder.records("start")).toHaveLength(1);
});
