import { expect, test } from "vitest";
import type { NowPlaying } from "../bridge/index.ts";
import { mount, pass, TEST_START, testStore } from "../store/testing.ts";
import { Media } from "./media.tsx";
import { MediaPanel } from "./media-panel.tsx";
import { deviceName, positionAt } from "./track.ts";

const song: NowPlaying = {
  app: "Player",
  title: "Song",
  artist: "",
  playing: true,
  position: 10,
  at: TEST_START,
  duration: 200,
  canToggle: true,
  canNext: false,
  canPrevious: true,
  canSeek: true,
  cover: "song",
};

const mixer = () => ({
  device: "Speakers (Onboard)",
  level: 50,
  muted: false,
  apps: [{ key: "system", name: "", level: 40, muted: true }],
});

async function start() {
  const { store, host } = testStore();
  const media = new Media(store);
  await store.start();
  store.openPanel("media");
  const root = mount(store, () => (
    <>
      <MediaPanel media={media} />
      <aside>{store.slot("glance.music")}</aside>
    </>
  ));
  const labelled = (label: string) => root.querySelector<HTMLInputElement>(`[aria-label="${label}"]`);
  return { store, host, media, root, labelled };
}

test.each([
  [{}, 2500, 12.5],
  [{}, -5000, 10],
  [{}, 999_000, 200],
  [{ duration: 0 }, 999_000, 1009],
  [{ playing: false }, 2500, 10],
])("the position of %o after %i ms is %d", (change, later, position) => {
  expect(positionAt({ ...song, ...change }, TEST_START + later)).toBe(position);
});

test.each([
  [59.9, 3599.9, "0:5959:59"],
  [4000, 7300, "1:06:402:01:40"],
  [5999, 6000, "1:39:591:40:00"],
])("a track at %d s of %d s reads %s", async (position, duration, shown) => {
  const { host, root } = await start();
  host.emit("media", { ...song, playing: false, position, duration });
  await pass();
  expect(root.querySelector(".player-time")?.textContent).toBe(shown);
});

test("a device loses its driver's name, unless that is all there is", () => {
  const names = ["Speakers (Onboard) ", "A (b) (c)", "(Onboard)", "Speakers (Onboard(R))"];
  expect(names.map(deviceName)).toEqual(["Speakers", "A (b)", "(Onboard)", "Speakers (Onboard(R))"]);
});

test("the program watches only while someone looks", async () => {
  const { store, host, media } = await start();
  store.go("glance");
  store.openPanel("timer");
  media.watchedElsewhere = () => true;
  store.notify();
  store.go("rest");
  await pass();
  expect(host.callsTo("media_watch").map(({ on }) => on)).toEqual([true, false, true]);
});

test("pausing freezes the position at once, and takes the track off the glance", async () => {
  const { store, host, root, labelled } = await start();
  host.emit("media", song);
  await pass(5000);
  expect(root.querySelector("aside")?.textContent).toContain("Song");
  expect(labelled("Next")?.disabled).toBe(true);

  labelled("Pause")?.click();
  await pass(5000);
  expect(root.querySelector(".player-time")?.textContent).toBe("0:153:20");
  expect(root.querySelector("aside")?.textContent).toBe("");
  labelled("Play")?.click();
  await pass(2000);
  store.notify();
  await pass();
  expect(root.querySelector(".player-time")?.textContent).toBe("0:173:20");
  expect(host.callsTo("media_control").map(({ action }) => action)).toEqual(["pause", "play"]);
});

test("a live stream cannot be sought, and another track's cover is not shown", async () => {
  const { host, root, labelled } = await start();
  host.emit("media", { ...song, duration: 0 });
  host.emit("media-cover", { key: "earlier", data: "data:image/bmp;base64,Qk0=" });
  await pass();
  expect(root.querySelector(".player-body")?.textContent).toBe("SongPlayer0:10Live");
  expect(labelled("Position in the track")).toBeNull();
  expect(root.querySelector("img")).toBeNull();
});

test("dragging a level unmutes, and no reading moves the slider until just after", async () => {
  const { host, media, labelled } = await start();
  host.emit("volume", mixer());
  await pass();
  const slider = labelled("Volume, Windows sounds") as HTMLInputElement;
  for (const level of ["50", "60"]) {
    slider.value = level;
    slider.dispatchEvent(new Event("input"));
  }
  labelled("Mute Speakers")?.click();
  await pass(1199);
  host.emit("volume", mixer());
  expect(media.volume).toMatchObject({ level: 50, muted: true, apps: [{ level: 60, muted: false }] });
  expect(host.callsTo("volume_set")).toEqual([
    { app: "system", level: 50, muted: false },
    { app: "system", level: 60, muted: false },
    { app: null, muted: true },
  ]);

  await pass(1);
  host.emit("volume", mixer());
  expect(media.volume).toEqual(mixer());
});
