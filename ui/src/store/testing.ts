import { type ComponentChildren, render } from "preact";
import { act } from "preact/test-utils";
import { onTestFinished, vi } from "vitest";
import { FakeHost } from "../bridge/fake-host.ts";
import type { BootInfo, Settings } from "../bridge/index.ts";
import { withDefaults } from "./settings.ts";
import { IslandStore } from "./store.ts";

/** Where the fake clock begins: Monday, 2 March 2026, 09:30 local time. */
export const TEST_START = new Date(2026, 2, 2, 9, 30).getTime();

/**
 * A store on a `FakeHost`, with fake timers and empty local storage, for the running test. Build the models under
 * test on it, then `await store.start()`: events are heard from there on, and the island rests.
 */
export function testStore(settings: Partial<Settings> = {}, boot: Partial<BootInfo> = {}) {
  vi.useFakeTimers({ now: TEST_START });
  localStorage.clear();
  onTestFinished(() => void vi.useRealTimers());
  const host = new FakeHost().reply("boot", {
    settings: withDefaults({ language: "en", hooksInstalled: true, ...settings }),
    version: "1.2.3",
    updates: true,
    outdated: false,
    anchor: { at: 380 },
    ...boot,
  });
  return { host, store: new IslandStore(host.bridge) };
}

/** Lets fake time pass, replies arrive and views redraw. */
export async function pass(ms = 0): Promise<void> {
  await act(async () => void (await vi.advanceTimersByTimeAsync(ms)));
}

/** Draws a view into the document for the running test, and again at every `notify`. */
export function mount(store: IslandStore, view: () => ComponentChildren): HTMLElement {
  const root = document.body.appendChild(document.createElement("div"));
  const draw = () => void act(() => render(view(), root));
  const unsubscribe = store.subscribe(draw);
  onTestFinished(() => {
    unsubscribe();
    render(null, root);
    root.remove();
  });
  draw();
  return root;
}
