import { expect, test } from "vitest";
import { prepareQuillet, type Quillet, type QuilletOptions, Stage, startQuillet } from "./harness/index.ts";
import { LISTENER, noticeScene, type Toast } from "./notice_scene.ts";

const second = 10_000_000;
const session = "/GlobalSystemMediaTransportControlsSessionManager/Request/GetCurrentSession";

/** Looks at the view as it stands, once no text of it is cut short. */
async function picture(app: Quillet, name: string) {
  expect(await app.clippedTexts(), name).toEqual([]);
  await app.screenshot(name);
}

async function startOnStage(scene: object, options?: QuilletOptions) {
  const app = await prepareQuillet(options);
  const stage = new Stage(app.home);
  await stage.open(scene);
  await app.start();
  await app.button("Media").waitFor();
  return { app, stage };
}

function paintCover({ page }: Quillet): Promise<string> {
  return page.evaluate(() => {
    const canvas = Object.assign(document.createElement("canvas"), { width: 240, height: 240 });
    const pen = canvas.getContext("2d") as CanvasRenderingContext2D;
    pen.fillStyle = "#27496d";
    pen.fillRect(0, 0, 240, 240);
    pen.fillStyle = "#f2a65a";
    pen.arc(150, 150, 60, 0, 2 * Math.PI);
    pen.fill();
    return canvas.toDataURL();
  });
}

function playingScene(cover: string, playerProcess: number) {
  const player = {
    SourceAppUserModelId: "Jukebox.exe",
    TryGetMediaProperties: {
      Title: "Harbour Lights",
      Artist: "The Night Ferries",
      Thumbnail: { OpenRead: { Base64: cover.split(",")[1] } },
    },
    GetTimelineProperties: { StartTime: second, Position: 62 * second, EndTime: 241 * second },
    GetPlaybackInfo: {
      PlaybackStatus: 4,
      Controls: { IsPlayPauseToggleEnabled: true, IsNextEnabled: true, IsPlaybackPositionEnabled: true },
    },
    TryPause: true,
    TryPlay: true,
  };
  const sessions = [
    { SystemSounds: true, Level: 0.3, Mute: true },
    { ProcessId: playerProcess, State: 1, Level: 0.8 },
  ];
  return {
    DataReader: {},
    GlobalSystemMediaTransportControlsSessionManager: { Request: { GetCurrentSession: player } },
    MMDeviceEnumerator: {
      Default: { Name: "Speakers (Onboard)", EndpointVolume: { Level: 0.45 }, SessionManager: { Sessions: sessions } },
    },
  };
}

/** The same page in the other theme and language. */
async function lookAgain(app: Quillet, shown: string) {
  const { settings } = await app.call<{ settings: object }>("boot");
  await app.call("save_settings", { settings: { ...settings, theme: "dark", language: "tr" } });
  await app.page.getByText(shown).first().waitFor();
}

test("a playing track shows with its cover, obeys the panel, and is let go when the island rests", async () => {
  const { app, stage } = await startOnStage({});
  const { page } = app;
  const jukebox = app.home.recorder("Apps/Jukebox.exe", [{ do: "stay" }]);
  jukebox.start();
  const cover = await paintCover(app);
  stage.play(playingScene(cover, (await jukebox.waitFor("stay")).pid));

  await app.button("Media").click();
  expect(await page.locator(".player img").getAttribute("src")).toBe(cover);
  await page.getByText("The Night Ferries, Jukebox").waitFor();
  await picture(app, "media/playing");

  await app.button("Pause").click();
  await stage.waitForCall(`${session}/TryPause`);
  await page.getByRole("slider", { name: "Position in the track" }).fill("90");
  expect(await stage.waitForCall(`${session}/TryChangePlaybackPosition`)).toEqual([91 * second]);
  await page.getByRole("slider", { name: "Volume, Jukebox" }).fill("25");
  expect(await stage.waitForCall("/MMDeviceEnumerator/Default/SessionManager/Sessions/1/SetLevel")).toEqual([0.25]);

  const opener = app.home.recorder("C:/Windows/System32/rundll32.exe");
  await app.button("Change output").click();
  expect((await opener.waitFor("start")).arguments[1]).toBe("ms-settings:sound");

  await lookAgain(app, "Çıkışı değiştir");
  await picture(app, "media/playing-dark");
  await app.launchAgain("--shortcut", "togglePanel");
  await stage.expectAllReleased();
});

test("a player that fails, answers nothing or never answers holds nothing up, and a slow one is waited for", async () => {
  const { app, stage } = await startOnStage({});
  const read = `${session}/TryGetMediaProperties`;
  const answers = [{ $refuse: true }, { $fail: true }, null, { $hang: true }];
  const play = (answer: object | null) =>
    stage.play({
      GlobalSystemMediaTransportControlsSessionManager: {
        Request: {
          GetSessions: [],
          GetCurrentSession: {
            TryGetMediaProperties: answer,
            GetTimelineProperties: {},
            GetPlaybackInfo: { Controls: {} },
          },
        },
      },
    });

  for (const answer of answers) {
    const earlier = stage.calls(read).length;
    play(answer);
    await app.call("media_watch", { on: true });
    await stage.waitForCall(read, earlier);
    expect(await app.call("media_control", { action: "next" })).toBe(false);
    await app.call("media_watch", { on: false });
    await stage.expectAllReleased();
  }
  expect(stage.calls(`${read}/Cancel`)).not.toEqual([]);
  expect(app.events.all("media").filter(Boolean)).toEqual([]);

  play({ $delay: 300, $value: { Title: "At last" } });
  await app.button("Media").click();
  await app.page.getByText("At last").waitFor();
});

test("only a new notification shows as news, and it can be dismissed", async () => {
  const old: Toast = { title: "Old" };
  const { app, stage } = await startOnStage(noticeScene([old]), { settings: { notices: true } });
  await app.launchAgain("--shortcut", "togglePanel");
  const looked = (times: number) => stage.waitForCall(`${LISTENER}/GetNotifications`, times - 1);
  // The second look shows that the first, at what was there already, is over.
  await looked(1);
  stage.play(noticeScene([old]), `${LISTENER}/NotificationChanged`);
  await looked(2);
  const quiet: Toast = { title: "In quiet time" };
  stage.play(noticeScene([old, quiet], 1), `${LISTENER}/NotificationChanged`);
  await looked(3);

  const toasts = [old, quiet, { title: "Ours", app: "App.Quillet" }, { title: "Ada" }, { title: "Ada" }];
  stage.play(noticeScene([...toasts, { title: "Last" }]), `${LISTENER}/NotificationChanged`);
  await app.events.next<Toast>("notice", ({ title }) => title === "Last");
  expect(app.events.all<Toast & { id: number }>("notice").map(({ id, title }) => [id, title])).toEqual([
    [3, "Ada"],
    [5, "Last"],
  ]);
  await app.page.getByRole("status").getByText("Ada").waitFor();
  await picture(app, "media/news");
  await app.button("Dismiss").click();
  expect(await stage.waitForCall(`${LISTENER}/RemoveNotification`)).toEqual([3]);
  await lookAgain(app, "Last");
  await picture(app, "media/news-dark");

  const { settings } = await app.call<{ settings: object }>("boot");
  await app.call("save_settings", { settings: { ...settings, notices: false } });
  await stage.expectAllReleased();
});

test("without sound, media or a notification centre every command gives its empty answer", async () => {
  const app = await startQuillet({ settings: { notices: true } });
  await app.waitForLog(/notices: this Windows has no listener: HRESULT\(0x8[0-9A-F]{7}\)/);
  await app.button("Media").click();
  expect(await app.events.next("media")).toBeNull();
  await app.page.getByText("Nothing is playing.").waitFor();
  await picture(app, "media/silent");

  expect(await app.call("media_control", { action: "play" })).toBe(false);
  expect(await app.call("volume_set", { app: "nobody.exe", level: 5 })).toBe(false);
  expect(await app.call("notices_access", { ask: true })).toBe("unsupported");
  expect(await app.call("notice_open", { id: 1 })).toBe(false);
  expect(await app.call("notice_dismiss", { id: 1 })).toBe(false);
});
