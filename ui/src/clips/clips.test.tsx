import { expect, test } from "vitest";
import type { ClipRow } from "../bridge/index.ts";
import { mount, pass, TEST_START, testStore } from "../store/testing.ts";
import { PictureCache } from "../widgets/index.ts";
import { ClipboardPanel } from "./clipboard-panel.tsx";
import { Clips } from "./clips.tsx";

const row = (id: string, more: Partial<ClipRow> = {}): ClipRow => ({
  ...{ id, kind: "text", text: id, lines: 1, width: 0, height: 0, at: TEST_START, app: "", pinned: false },
  ...more,
});

async function open(rows: ClipRow[], clipboard = true) {
  const { store, host } = testStore({ clipboard });
  host.replyWith("clips_list", ({ query }) => rows.filter(({ text }) => text.includes(String(query))));
  const model = new Clips(store, new PictureCache());
  await store.start();
  store.openPanel("clipboard");
  const root = mount(store, () => <ClipboardPanel model={model} />);
  await pass();
  const name = (button: HTMLElement) => button.getAttribute("aria-label") ?? button.textContent;
  const buttons = () => [...root.querySelectorAll("button")];
  const press = async (wanted: string) => {
    buttons()
      .find((button) => name(button) === wanted)
      ?.click();
    await pass();
  };
  return { store, host, model, root, press, names: () => buttons().map(name) };
}

test("only the answer to the present query is shown, and nothing is listed while the panel is closed", async () => {
  const { store, host, model } = await open([]);
  const answers: ((rows: ClipRow[]) => void)[] = [];
  host.replyWith("clips_list", () => new Promise((answer) => answers.push(answer)));
  model.search("a");
  model.search("ab");
  await pass();
  answers[1]?.([row("ab")]);
  answers[0]?.([row("a")]);
  await pass();
  expect(model.clips).toEqual([row("ab")]);

  store.openPanel("agents");
  host.emit("clips-changed", null);
  await pass();
  expect(answers).toHaveLength(2);
});

test("with the history off, a search without a match keeps its field, and Escape clears it before it leaves", async () => {
  const { store, model, root, names } = await open([row("pin", { pinned: true })], false);
  const pressEscape = async () => {
    root.querySelector("input")?.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", cancelable: true }));
    await pass();
    return [model.query, store.typing];
  };
  store.type(true);
  model.search("x");
  await pass();
  expect(root.textContent).toContain("No copy matches “x”.");
  expect(await pressEscape()).toEqual(["", true]);
  expect(await pressEscape()).toEqual(["", false]);
  expect(names()).toEqual(["Copy: pin", "Unpin", "Remove", "Turn on clipboard history"]);
});

test("a secret can be shown for ten seconds, but neither pinned nor sent", async () => {
  const { store, host, model, root, press, names } = await open([row("1", { kind: "secret", text: "" }), row("a\n b")]);
  const sent: string[] = [];
  model.phone = () => ({ name: "Mine", send: (id) => sent.push(id) });
  store.notify();
  expect(names().join("|")).toBe(
    "Clear|Copy: Looks like a key or a password|Show|Remove|Copy: a b|Send to Mine|Pin|Remove",
  );
  await press("Send to Mine");
  expect(sent).toEqual(["a\n b"]);

  host.reply("clip_reveal", "hunter22");
  await press("Show");
  await press("Hide");
  expect(root.textContent).not.toContain("hunter22");
  await press("Show");
  await pass(9999);
  expect(root.textContent).toContain("hunter22");
  await pass(1);
  expect(root.innerHTML).not.toContain("hunter22");
});

test("the copied mark shows only when the clipboard took the clip", async () => {
  const { host, root, press } = await open([row("a")]);
  const marked = async () => {
    await press("Copy: a");
    return root.textContent.includes("Copied to the clipboard");
  };
  host.reply("clip_copy", false);
  expect(await marked()).toBe(false);
  host.fail("clip_copy", "broken");
  expect(await marked()).toBe(false);
  host.reply("clip_copy", true);
  expect(await marked()).toBe(true);
  await pass(1300);
  expect(root.textContent).toContain("just now");
});
