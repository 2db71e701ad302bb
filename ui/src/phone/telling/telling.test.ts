import { expect, test, vi } from "vitest";
import { pass } from "../../store/testing.ts";
import { phone, startPage } from "../testing.ts";

const lines = (count: number) => Array.from({ length: count }, (_, line) => `line ${line}`).join("\n");

test("a request is told once, also to a phone paired meanwhile, and so is its end", async () => {
  const { host, request } = await startPage();
  request("1", "Bash", { command: "git status" });
  request("2", "Bash", { command: "npm test" }, { quillet_agent: "codex" });
  expect(host.callsTo("phone_ask")).toEqual([]);

  host.emit("phones-changed", [phone("a")]);
  host.emit("phone-answer", { requestId: "1", say: "allow", answers: null, phone: "a" });
  host.emit("phone-answer", { requestId: "2", say: "always", answers: null, phone: "a" });
  await pass(120_000);

  expect(host.callsTo("phone_ask")).toMatchObject([
    { requestId: "1", long: true, note: { title: "shop", body: "Claude Code wants to run a command\ngit status" } },
    { requestId: "2", long: false },
  ]);
  expect(host.callsTo("phone_done")).toEqual([
    { requestId: "1", outcome: "approved" },
    { requestId: "2", outcome: "late" },
  ]);
});

test.each([
  ["a harmless command", "Bash", { command: "git status" }, { easy: true }, { cut: false, risk: "low" }],
  ["one that is too long to show", "Bash", { command: `ls ${"a".repeat(258)}` }, { easy: false }, { risk: "low" }],
  ["one that changes things", "Bash", { command: "npm test" }, { easy: false }, { risk: "check" }],
  [
    "one with a hidden character",
    "Bash",
    { command: "echo \u202eko" },
    { body: expect.stringContaining("‹U+202E›") },
    { subject: "echo ‹U+202E›ko" },
  ],
  ["a plan", "ExitPlanMode", { plan: "Do it" }, { easy: false, no: "Keep planning" }, { kind: "plan" }],
  [
    "an edit",
    "Edit",
    { file_path: "c:\\Shop\\src\\a.ts", old_string: "a\nb\nc", new_string: "a\nb\nd" },
    { easy: false },
    { subject: "src/a.ts", diff: ["same b", "del c", "add d"].map((line) => line.split(" ")) },
  ],
  ["a long edit", "Write", { file_path: "C:\\shop\\a", content: lines(501) }, {}, { cut: true, diff: [] }],
  [
    "a patch of one file",
    "apply_patch",
    { command: "*** Begin Patch\n*** Update File: C:\\shop\\a.txt\n@@\n-a\n+b\n*** End Patch" },
    { body: "Claude Code wants to edit a file\nC:\\shop\\a.txt" },
    {
      subject: "a.txt",
      diff: [
        ["del", "a"],
        ["add", "b"],
      ],
      cut: false,
    },
  ],
  [
    // Its card has one file's name and lines: the phone would show two files' lines as one's.
    "a patch of two files",
    "apply_patch",
    { command: "*** Begin Patch\n*** Add File: a.txt\n+a\n*** Add File: b.txt\n+b\n*** End Patch" },
    { body: "Claude Code wants to change 2 files\na.txt" },
    { subject: "a.txt", diff: [], cut: true },
  ],
  [
    "a patch that deletes a file",
    "apply_patch",
    { command: "*** Begin Patch\n*** Delete File: a.txt\n*** End Patch" },
    {},
    { subject: "a.txt", cut: true },
  ],
])("the note and the card of %s", async (_, tool, input, note, card) => {
  const { host, request } = await startPage(phone("a"));
  request("1", tool, input);
  expect(host.callsTo("phone_ask")).toMatchObject([{ note, card }]);
});

test("a patch that Codex's shell applies in another folder is told of as its file there", async () => {
  const { host, hook, request } = await startPage(phone("a"));
  const input = { command: "*** Begin Patch\n*** Add File: x.txt\n+x\n*** End Patch" };
  const codex = { session_id: "1", quillet_agent: "codex" };
  hook("UserPromptSubmit", codex);
  hook("PreToolUse", { ...codex, cwd: "C:\\shop\\sub", tool_name: "apply_patch", tool_input: input });
  request("1", "apply_patch", input, { quillet_agent: "codex" });
  expect(host.callsTo("phone_ask")).toMatchObject([
    { note: { body: "Codex wants to edit a file\nC:/shop/sub/x.txt" }, card: { subject: "sub/x.txt", cut: false } },
  ]);
});

test("news goes out only when it is wanted, and a limit once for each window", async () => {
  const { store, host, hook } = await startPage(
    phone("a", { wants: { ...phone("a").wants, limits: true, done: true } }),
  );
  const use = (used_percentage: number, hours: number) =>
    hook("StatusLine", {
      rate_limits: { five_hour: { used_percentage, resets_at: Date.now() / 1000 + hours * 3600 } },
    });

  store.remember("notice", "Mail", "Hello");
  store.remember("done", "shop");
  use(89.6, 1);
  use(90.4, 1);
  use(95, 1);
  use(97, 6);

  expect(host.callsTo("phone_news")).toMatchObject([
    { kind: "done", note: { title: "shop", body: "Finished", tag: "done-shop", lang: "en" } },
    { kind: "limits", note: { title: "Claude", body: "90% of the limit is used up" } },
    { kind: "limits", note: { body: "97% of the limit is used up" } },
  ]);
});

test("the live status goes at most every 30 s, and again every ten minutes while an agent works", async () => {
  const { host, hook } = await startPage(phone("a", { live: true }));
  const sent = () => host.callsTo("phone_live");
  await pass(5000);
  hook("UserPromptSubmit", { cwd: `C:\\${"p".repeat(60)}` });
  await pass(24_999);
  expect(sent()).toHaveLength(1);
  await pass(1);
  const agents = [{ p: `${"p".repeat(47)}…`, m: "Cl", s: "working" }];
  expect(sent()[1]).toMatchObject({ again: false, note: { tag: "live", live: { name: "DESK", agents, more: 0 } } });

  hook("PreToolUse", { tool_name: "Read", cwd: `C:\\${"p".repeat(60)}` });
  await pass(599_999);
  expect(sent()).toHaveLength(2);
  await pass(1);
  expect(sent()[2]).toMatchObject({ again: true, digest: sent()[1]?.digest });

  // The wall clock falls behind the timers.
  vi.setSystemTime(Date.now() - 5);
  await pass(600_005);
  expect(sent()).toHaveLength(4);

  hook("Stop");
  await pass(3_600_000);
  expect(sent()).toHaveLength(5);
});
