import { type ComponentChild, render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, test, vi } from "vitest";
import { AppIcon, Bar, ConfirmButton, Mascot, PictureCache, Slider, TextField, usePicture } from "./index.ts";

const root = document.body.appendChild(document.createElement("div"));

function show<Root extends HTMLElement>(view: ComponentChild): Root {
  act(() => render(view, root));
  return root.firstElementChild as Root;
}

function fire(element: Element, ...types: string[]) {
  act(() => {
    for (const type of types) element.dispatchEvent(new Event(type, { bubbles: true }));
  });
}

/** Answers whether the browser would still act on the key. */
function press(element: Element, key: string, more: KeyboardEventInit = {}): boolean {
  return element.dispatchEvent(new KeyboardEvent("keydown", { key, cancelable: true, ...more }));
}

afterEach(() => {
  show(null);
  vi.useRealTimers();
});

describe("slider", () => {
  function dragTo(slider: HTMLInputElement, ...positions: number[]) {
    for (const position of positions) {
      slider.value = String(position);
      fire(slider, "input");
    }
  }

  test.each([
    { live: true, whileDragged: [60, 150], inAll: [60, 150] },
    { live: false, whileDragged: [], inAll: [150] },
  ])("holds a drag against new values, and reports $inAll when live is $live", ({ live, whileDragged, inAll }) => {
    const reported: number[] = [];
    const at = (value: number) => (
      <Slider label="Position" value={value} max={200} live={live} onChange={(to) => reported.push(to)} />
    );
    const slider = show<HTMLInputElement>(at(10));
    dragTo(slider, 60, 150);
    show(at(11));
    expect([slider.value, slider.style.getPropertyValue("--at")]).toEqual(["150", "75%"]);
    expect(reported).toEqual(whileDragged);

    fire(slider, "pointerup", "change");
    expect(reported).toEqual(inAll);
    expect(slider.value).toBe("11");
  });

  test("the arrow keys take useful steps and stop at the ends", () => {
    const onChange = vi.fn();
    const slider = show(<Slider label="Along the edge" value={98} max={100} onChange={onChange} />);
    for (const key of ["ArrowLeft", "ArrowRight", "Tab"]) press(slider, key);
    expect(onChange.mock.calls).toEqual([[93], [100]]);
  });
});

test("a confirm button acts only on a second press within three seconds", () => {
  vi.useFakeTimers();
  const onConfirm = vi.fn();
  const button = show(
    <ConfirmButton label="Stop" question="Stop it" onConfirm={onConfirm}>
      x
    </ConfirmButton>,
  );
  const name = () => button.getAttribute("aria-label") ?? button.textContent;

  fire(button, "click");
  expect(name()).toBe("Stop it");
  expect(press(button, "Enter", { repeat: true })).toBe(false);
  act(() => void vi.advanceTimersByTime(3000));
  expect(name()).toBe("Stop");

  fire(button, "click");
  act(() => void vi.advanceTimersByTime(2999));
  expect(onConfirm).not.toHaveBeenCalled();
  fire(button, "click");
  expect(onConfirm).toHaveBeenCalledOnce();
  expect([name(), vi.getTimerCount()]).toEqual(["Stop", 0]);
});

describe("text field", () => {
  function showField(onKeyDown?: (event: KeyboardEvent) => void) {
    const type = vi.fn();
    const onEnter = vi.fn();
    const field = show(
      <TextField typing={{ type }} label="Name" value="" onInput={() => {}} onEnter={onEnter} onKeyDown={onKeyDown} />,
    );
    return { field, type, onEnter };
  }

  test("a press or the focus starts typing, Enter sends and Escape ends", () => {
    const { field, type, onEnter } = showField();
    fire(field, "pointerdown");
    field.focus();
    press(field, "Enter");
    press(field, "Escape");
    expect(type.mock.calls).toEqual([[true], [true], [false]]);
    expect(onEnter).toHaveBeenCalledOnce();
    expect(document.activeElement).not.toBe(field);
  });

  test("keys that the caller or an input method takes are left alone", () => {
    const { field, type, onEnter } = showField((event) => event.key === "Escape" && event.preventDefault());
    press(field, "Escape");
    press(field, "Enter", { isComposing: true });
    expect(type).not.toHaveBeenCalled();
    expect(onEnter).not.toHaveBeenCalled();
  });
});

test.each([
  [0, "2%"],
  [Number.NaN, "2%"],
  [42, "42%"],
  [130, "100%"],
])("a bar of %d is filled to %s", (used, width) => {
  expect(show(<Bar used={used} />).querySelector("span")?.style.width).toBe(width);
});

test("an app icon falls back to a whole first character, and tries a new picture", () => {
  expect(show(<AppIcon name="🦊 den" />).textContent).toBe("🦊");
  fire(show(<AppIcon name="mail" picture="data:,broken" />), "error");
  expect(root.textContent).toBe("M");
  expect(show(<AppIcon name="mail" picture="data:,new" />).tagName).toBe("IMG");
});

test("the mascot raises its paw only while it waits", () => {
  const moods = ["idle", "work", "wait", "done"] as const;
  expect(moods.filter((mood) => show(<Mascot mood={mood} size={25} />).querySelector(".mascot-paw"))).toEqual(["wait"]);
});

describe("pictures", () => {
  test("each key is asked for once, also when it fails, until a 62nd key empties the cache", async () => {
    const cache = new PictureCache();
    const load = vi.fn(() => Promise.reject(new Error("gone")));
    for (let key = 1; key <= 61; key++) void cache.get(String(key), load);
    expect(await cache.get("1", load)).toBe("");
    expect(load).toHaveBeenCalledTimes(61);

    await cache.get("62", load);
    expect([cache.peek("1"), cache.peek("62")]).toEqual([undefined, ""]);
  });

  test("a view never shows the late picture of a key that it had before", async () => {
    const cache = new PictureCache();
    const answers = new Map<string, (picture: string) => void>();
    function View({ id }: { id: string }) {
      return <p>{usePicture(cache, id, () => new Promise((resolve) => answers.set(id, resolve))) ?? "loading"}</p>;
    }
    show(<View id="old" />);
    expect(show(<View id="new" />).textContent).toBe("loading");

    answers.get("new")?.("new picture");
    answers.get("old")?.("old picture");
    await expect.poll(() => cache.peek("old")).toBe("old picture");
    expect(show(<View id="new" />).textContent).toBe("new picture");
    expect(show(<View id="old" />).textContent).toBe("old picture");
  });
});
