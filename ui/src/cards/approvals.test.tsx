import { describe, expect, test, vi } from "vitest";
import type { HookMessage } from "../bridge/index.ts";
import { Sessions } from "../sessions/index.ts";
import { mount, pass, testStore } from "../store/testing.ts";
import { Approvals } from "./index.ts";

const bash = (command: string): HookMessage => ({ tool_name: "Bash", tool_input: { command } });
const RULE = { quillet_always: { rules: ["Bash(npm test)"], destination: "session" } };
const options = (...labels: string[]) => labels.map((label) => ({ label }));
const asking = (...questions: object[]): HookMessage => ({ tool_name: "AskUserQuestion", tool_input: { questions } });
const WHICH = { question: "Which?", options: options("A", "B") };
const WITH = { question: "With?", options: options("C", "D", "E"), multiSelect: true };
const QUESTIONS = asking(WHICH, WITH);

async function island() {
  const { store, host } = testStore();
  const sessions = new Sessions(store);
  const approvals = new Approvals(store, sessions);
  await store.start();
  const root = mount(store, () => store.extensions.modeView(store.mode)?.view());
  const button = (name: string) =>
    [...root.querySelectorAll("button")].find((button) => button.title === name || button.textContent === name);
  const fire = async (name: string, event: Event) => {
    expect(button(name), name).toBeDefined();
    button(name)?.dispatchEvent(event);
    await pass();
  };
  return {
    store,
    host,
    approvals,
    root,
    button,
    click: (name: string, detail = 1) => fire(name, new MouseEvent("click", { detail })),
    point: (name: string, type: string, button = 0) => fire(name, new PointerEvent(type, { button })),
    ask: (id: string, message = bash("npm test")) =>
      host.emit("hook", { hook_event_name: "PermissionRequest", request_id: id, session_id: id, ...message }),
    decisions: () => host.callsTo("approval_decision").map(({ requestId, decision }) => `${requestId} ${decision}`),
  };
}

describe("a card", () => {
  test("takes no answer in its first half second, and the next card waits again", async () => {
    const { store, host, root, ask, click, decisions } = await island();
    ask("1");
    ask("2");
    expect(host.callsTo("approval_ack")).toHaveLength(2);
    await pass(499);
    await click("Approve");
    host.emit("shortcut", "approve");
    expect(decisions()).toEqual([]);
    await pass(1);
    await click("Approve");
    expect(root.textContent).toBe("Approved");

    await pass(1100 + 499);
    host.emit("shortcut", "deny");
    expect(decisions()).toEqual(["1 allow"]);
    await pass(1);
    host.emit("shortcut", "deny");
    await pass(1100);
    expect(decisions()).toEqual(["1 allow", "2 deny"]);
    expect(store.mode).toBe("rest");
    expect(store.recent.map(({ kind }) => kind)).toEqual(["denied", "approved"]);
    expect(host.callsTo("hold_answer_keys").map(({ on }) => on)).toEqual([true, false, true, false]);
  });

  test("that takes the place of one that ended elsewhere does not inherit its click", async () => {
    const { store, host, approvals, ask, click, decisions } = await island();
    ask("1");
    ask("2");
    await pass(500);
    host.emit("approval-expired", "1");
    await click("Approve");
    await pass(500);
    approvals.approve("1");
    expect(decisions()).toEqual([]);
    host.emit("approval-expired", "2");
    expect(store.mode).toBe("rest");
  });

  test("answers no key while folded, and comes back armed", async () => {
    const { host, approvals, ask, click, decisions } = await island();
    ask("1");
    await pass(500);
    await click("Later");
    host.emit("shortcut", "approve");
    expect(decisions()).toEqual([]);
    approvals.showRequest("1");
    host.emit("shortcut", "approve");
    expect(decisions()).toEqual(["1 allow"]);
  });

  test("shows the rule before it allows always, also to a double click", async () => {
    const { root, ask, click, decisions } = await island();
    ask("1", { ...bash("npm test"), ...RULE });
    await pass(500);
    await click("Always allow");
    await click("Allow from now on", 2);
    expect(root.textContent).toContain("Bash(npm test)Rule added to this session only");
    await click("Allow from now on");
    expect(decisions()).toEqual(["1 always"]);
    expect(root.textContent).toBe("Always allowed");
  });

  test("hands the keyboard to its first answer, and on to the next view, question and card", async () => {
    const { button, ask, click } = await island();
    const focused = () => (document.activeElement === document.body ? "nothing" : document.activeElement?.textContent);
    ask("1", { ...bash("npm test"), ...RULE });
    ask("2", QUESTIONS);
    ask("3", { ...bash("ls…"), quillet_cut: true });
    expect(focused()).toBe("nothing");
    await pass(500);
    expect(focused()).toBe("Deny");
    await click("Always allow");
    expect(focused()).toBe("Back");
    await click("Back");
    expect(focused()).toBe("Deny");
    button("Approve")?.focus();
    await click("Approve");
    await pass(1100);
    expect(focused()).toBe("nothing");
    await pass(500);
    expect(focused()).toBe("A");
    await click("B");
    expect(focused()).toBe("C");
    for (const name of ["C", "Send answer"]) await click(name);

    // A control that the user has gone to keeps the keyboard.
    await pass(1100);
    button("Open its window")?.focus();
    await pass(500);
    expect(focused()).toBe("Open its window");
  });

  test("of high risk approves only after an unbroken hold", async () => {
    const { host, approvals, button, ask, click, point, decisions } = await island();
    const hold = "Hold to approve";
    ask("1", { ...bash("rm -rf dist"), ...RULE });
    await point(hold, "pointerdown");
    await pass(2000);
    expect(button("Always allow")).toBeUndefined();
    approvals.always("1");
    host.emit("shortcut", "approve");
    await click(hold);
    await point(hold, "pointerdown", 2);
    await pass(2000);
    for (const end of ["pointerup", "pointerleave", "pointercancel"]) {
      await point(hold, "pointerdown");
      await pass(1199);
      await point(hold, end);
    }
    await point(hold, "pointerdown");
    await click("Later");
    approvals.showRequest();
    await pass(2000);
    expect(decisions()).toEqual([]);

    await point(hold, "pointerdown");
    await pass(1200);
    expect(decisions()).toEqual(["1 allow"]);
  });

  test("that was cut can only be denied or opened", async () => {
    const { host, approvals, ask, click, decisions } = await island();
    ask("1", { ...bash("ls…"), ...RULE, quillet_cut: true, cwd: "C:\\shop" });
    await click("Open its window");
    expect(host.callsTo("open_session")).toEqual([{ sessionId: "1", path: "C:\\shop" }]);
    await pass(500);
    host.emit("shortcut", "approve");
    approvals.always("1");
    expect(approvals.fromPhone("1", "allow")).toBe(false);
    await click("Deny");
    expect(decisions()).toEqual(["1 deny"]);
  });

  test("spells out characters that would disguise the command", async () => {
    const { root, ask } = await island();
    ask("1", bash("echo \u202eşa\u200b\rrm a\r\n\tls"));
    expect(root.querySelector(".card-box")?.textContent).toBe("echo ‹U+202E›şa‹U+200B›‹U+000D›rm a\r\n\tls");
  });

  test("is owed while something else must not be interrupted", async () => {
    const { store, ask } = await island();
    store.register({ defersCard: () => true });
    store.openPanel("shelf");
    ask("1");
    expect(store.mode).toBe("panel");
    store.close();
    expect(store.mode).toBe("card");
  });
});

test("questions are asked in turn and sent together", async () => {
  const { host, button, ask, click } = await island();
  ask("1", QUESTIONS);
  await pass(500);
  host.emit("shortcut", "deny");
  await click("B");
  expect(button("Send answer")?.disabled).toBe(true);
  for (const name of ["E", "D", "C", "D", "Send answer"]) await click(name);
  expect(host.callsTo("approval_answer")).toEqual([
    { requestId: "1", answers: { "Which?": "B", "With?": ["E", "C"] } },
  ]);
  expect(host.callsTo("hold_answer_keys")).toEqual([]);
});

test("a key waits half a second at each new question, whatever the clock says, and a click does not", async () => {
  const { host, root, button, ask, click } = await island();
  // As a key clicks the button that has the keyboard.
  const key = (name: string) => click(name, 0);
  const waiting = () =>
    [...root.querySelectorAll(".card-option")].map((option) => option.getAttribute("aria-disabled") === "true");
  const HOUR = 3_600_000;
  ask("1", asking(WHICH, { question: "Then?", options: options("F", "G") }, WITH));
  await pass(500);
  expect(waiting()).toEqual([false, false]);
  await key("A");
  vi.setSystemTime(Date.now() - HOUR);
  await pass(60);
  await key("F");
  await click("G", 2);
  await pass(439);
  await key("F");
  expect(root.querySelector("h2")?.textContent).toBe("Then?");
  expect(waiting()).toEqual([true, true]);
  await pass(1);
  expect(waiting()).toEqual([false, false]);
  await key("F");

  vi.setSystemTime(Date.now() + HOUR);
  await key("C");
  expect(button("C")?.getAttribute("aria-pressed")).toBe("false");
  expect(waiting()).toEqual([true, true, true]);
  await click("C");
  await pass(500);
  for (const name of ["D", "Send answer"]) await key(name);
  expect(host.callsTo("approval_answer")).toEqual([
    { requestId: "1", answers: { "Which?": "A", "Then?": "F", "With?": ["C", "D"] } },
  ]);
});

test("a phone's answer must fit, needs no card, and leaves another card alone", async () => {
  const { approvals, ask, decisions } = await island();
  ask("1");
  ask("2", QUESTIONS);
  const good = { "Which?": "A", "With?": ["C"] };
  const misfits = [
    null,
    { "Which?": "A" },
    { ...good, "More?": "A" },
    { ...good, "Which?": ["A"] },
    ...[[], ["Z"], ["C", "C"], "C"].map((answer) => ({ ...good, "With?": answer })),
  ];
  expect(misfits.filter((answers) => approvals.fromPhone("2", "answers", answers))).toEqual([]);
  expect([approvals.fromPhone("2", "allow"), approvals.fromPhone("1", "always")]).toEqual([false, false]);

  expect(approvals.fromPhone("2", "answers", good)).toBe(true);
  expect(approvals.shown?.id).toBe("1");
  expect(approvals.fromPhone("1", "allow")).toBe(true);
  expect(decisions()).toEqual(["1 allow"]);
  expect(Object.fromEntries(approvals.ended)).toEqual({ 1: "approved", 2: "answered" });
});

test("a request runs out unless a phone holds it, and pausing declines the rest", async () => {
  const { store, host, ask } = await island();
  const declined = () => host.callsTo("approval_decline").map(({ requestId }) => requestId);
  ask("1");
  ask("2");
  host.emit("phone-asked", { requestId: "1", lasts: 0 });
  host.emit("phone-asked", { requestId: "2", lasts: 600_000 });
  await pass(115_000);
  expect(declined()).toEqual(["1"]);
  host.emit("tray", "pause");
  expect(declined()).toEqual(["1", "2"]);
  expect(host.callsTo("next_pause")).toEqual([{ on: true }]);
  expect(store.mode).toBe("rest");
});
