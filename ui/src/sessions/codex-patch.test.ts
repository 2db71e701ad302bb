import { describe, expect, test } from "vitest";
import type { HookMessage } from "../bridge/index.ts";
import { type Patch, readCodexPatch } from "./codex-patch.ts";
import { permits } from "./request.ts";
import { SessionStore } from "./session-store.ts";
import { askLine } from "./wording.ts";

const SIGNS = { same: " ", del: "-", add: "+" };

/** Each file as "action path[ > new name]: lines", its lines with their signs. */
const brief = ({ files }: Patch) =>
  files.map(({ action, path, to, diff }) => {
    const lines = diff.map(({ kind, text }) => SIGNS[kind] + text).join("|");
    return `${action} ${path}${to ? ` > ${to}` : ""}: ${lines}`;
  });

const patch = (...lines: string[]) => ["*** Begin Patch", ...lines, "*** End Patch"].join("\n");

describe("a patch", () => {
  test.each<[string, string, string[]]>([
    [
      "as Codex asked to change a file",
      "*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n*** End Patch",
      ["update notes.txt:  one|-two|+2|+zwei| three"],
    ],
    [
      "that adds, moves and deletes, ending in a line break",
      `${patch("*** Add File: a/new.txt", "+hello", "+", "*** Update File: b.txt", "*** Move to: c/b.txt", "@@ fn main", "-x", "+y", "*** Delete File: old.txt")}\n`,
      ["add a/new.txt: +hello|+", "move b.txt > c/b.txt: -x|+y", "delete old.txt: "],
    ],
    [
      "whose first chunk has no heading, with an empty line of context and the file's end",
      patch("*** Update File: a.txt", " a", "", "-b", "@@", "-c", "+d", "*** End of File", "*** Add File: e.txt"),
      ["update a.txt:  a| |-b|-c|+d", "add e.txt: "],
    ],
  ])("is read whole %s", (_, text, files) => {
    const read = readCodexPatch(text);
    expect(brief(read)).toEqual(files);
    expect(read.whole).toBe(true);
  });

  // Each of these Codex refuses, or reads in a way that the card would not show.
  test.each<[string, string]>([
    ["without its end, as when cut on its way", "*** Begin Patch\n*** Add File: a.txt\n+a…"],
    ["with a line after its end", `${patch("*** Add File: a.txt", "+a")}\nmore`],
    ["with a line before its beginning", `apply_patch <<'EOF'\n${patch("*** Add File: a.txt", "+a")}\nEOF`],
    ["with Windows line breaks", patch("*** Add File: a.txt", "+a").replaceAll("\n", "\r\n")],
    ["with a heading set in", patch("  *** Add File: a.txt", "+a")],
    ["naming no file", patch()],
    ["changing a file with no chunk", patch("*** Update File: a.txt")],
    ["moving a file with no chunk", patch("*** Update File: a.txt", "*** Move to: b.txt")],
    ["with an empty chunk", patch("*** Update File: a.txt", "@@", "@@", "-a")],
    ["with a chunk heading run into its line", patch("*** Update File: a.txt", "@@a", "-b")],
    ["with a chunk past the file's end", patch("*** Update File: a.txt", "-a", "*** End of File", "@@", "-b")],
    ["deleting a file with lines", patch("*** Delete File: a.txt", "-a")],
    ["adding a file with an unsigned line", patch("*** Add File: a.txt", "+a", "", "+b")],
    ["with a line that has no place", patch("*** Update File: a.txt", "@@", "-a", "junk")],
    ["naming an empty file", patch("*** Add File: ", "+a")],
    ["naming a file with a space at its end", patch("*** Delete File: a.txt ")],
    ["naming a file with a space at its start", patch("*** Add File:  a.txt", "+a")],
    ["naming a file with NUL", patch("*** Add File: a\0.txt", "+a")],
    ["naming a file with a control character", patch("*** Update File: a.txt", "*** Move to: b\u001b.txt", "-a")],
  ])("is not read whole %s", (_, text) => {
    expect(readCodexPatch(text).whole).toBe(false);
  });

  test("read whole, gives the names of its files alone, and not a line's that looks like a header", () => {
    const text = patch(
      "*** Update File: a.txt",
      "*** Move to: b.txt",
      " *** Delete File: ../c",
      "+x",
      "*** Delete File: d",
    );
    expect(readCodexPatch(text)).toMatchObject({ whole: true, names: ["a.txt", "b.txt", "d"] });
  });

  test("gives every name that it holds, also those past where it could be read", () => {
    const text = patch("*** Add File: a.txt", "+a", "junk", "  *** Update File: ../b.txt", "*** Move to: .env ", "-b");
    const read = readCodexPatch(text);
    expect(read).toMatchObject({ whole: false, names: ["a.txt", "../b.txt", ".env "] });
    expect(brief(read)).toEqual(["add a.txt: +a"]);
  });
});

describe("Codex's request to apply a patch", () => {
  const hook = (event: string, more: HookMessage = {}): HookMessage => ({
    hook_event_name: event,
    session_id: "s",
    cwd: "C:\\code\\shop",
    quillet_agent: "codex",
    ...more,
  });
  const applying = (command: string, more: HookMessage = {}) => ({
    tool_name: "apply_patch",
    tool_input: { command },
    ...more,
  });
  const requestFor = (command: string, more: HookMessage = {}) => {
    const store = new SessionStore();
    store.handle(hook("PermissionRequest", { request_id: "1", ...applying(command, more) }), 1);
    return store.requests[0];
  };
  const high = (reason: string) => ({ risk: "high", reason });
  const edits = { risk: "check", reason: "edits" };

  test.each<[string, string, object]>([
    [
      "as recorded, an edit of its file",
      "*** Begin Patch\n*** Update File: notes.txt\n@@\n one\n-two\n+2\n+zwei\n three\n*** End Patch",
      {
        kind: "edit",
        subject: "notes.txt",
        files: [{ path: "notes.txt", action: "update", to: "", added: 2, removed: 1 }],
        added: 2,
        removed: 1,
        cut: false,
        verdict: edits,
      },
    ],
    ["adding a file outside the project", patch("*** Add File: ../outside.txt", "+x"), { verdict: high("outside") }],
    ["changing a file of secrets", patch("*** Update File: .env", "-A=1", "+A=2"), { verdict: high("secrets") }],
    ["by an absolute path inside", patch("*** Delete File: C:\\code\\shop\\a.txt"), { cut: false, verdict: edits }],
    ["by an absolute path outside", patch("*** Delete File: C:\\Windows\\a.txt"), { verdict: high("outside") }],
    ["moving a file out", patch("*** Update File: a.txt", "*** Move to: ../a.txt", "-a"), { verdict: high("outside") }],
    [
      "of several files, judged by the riskiest, and the first of those",
      patch("*** Delete File: a.txt", "*** Add File: .env", "+x", "*** Add File: /etc/x", "+x"),
      {
        files: [
          { path: "a.txt", action: "delete" },
          { path: ".env", action: "add", added: 1 },
          { path: "/etc/x", action: "add", added: 1 },
        ],
        added: 2,
        cut: false,
        verdict: high("secrets"),
      },
    ],
    [
      "naming one file twice",
      patch("*** Update File: a.txt", "-a", "+b", "*** Update File: C:/Code/Shop/A.TXT", "-b", "+c"),
      { files: [{ path: "a.txt" }, { path: "C:/Code/Shop/A.TXT" }], cut: true, unclear: true, verdict: edits },
    ],
    [
      "moving a file onto another that it names",
      patch("*** Update File: a.txt", "*** Move to: b.txt", "-a", "*** Delete File: b.txt"),
      { cut: true, unclear: true },
    ],
    [
      "that cannot be read whole, judged by names past where it was read",
      patch("*** Add File: a.txt", "+a", "junk", "*** Add File: ../b.txt", "+b"),
      { files: [{ path: "a.txt" }], cut: true, unclear: true, verdict: high("outside") },
    ],
    ["naming no file", "*** Begin Patch\n*** End Patch", { kind: "edit", subject: "", files: [], cut: true }],
  ])("reads one %s", (_, command, expected) => {
    expect(requestFor(command)).toMatchObject(expected);
  });

  // Codex takes each of these, in the folder C:\code\shop, for a.txt: it applies the second part to what the first
  // left, and writes a file moved onto itself and then deletes it.
  test.each([
    ["./a.txt"],
    [".//a.txt"],
    ["a.txt"],
    ["a.txt."],
    ["a.txt. ."],
    ["A.TXT::$DATA"],
    ["x/../a.txt"],
    ["src//../a.txt"],
    [".\\A.TXT"],
    ["../shop/a.txt"],
    ["C:\\code\\shop//a.txt"],
    ["c:/CODE/shop/a.txt"],
    ["\\code\\shop\\a.txt"],
  ])("can only be denied when it names a file twice, once as %s", (twice) => {
    for (const command of [
      patch("*** Update File: a.txt", "-a", "+b", `*** Update File: ${twice}`, "-b", "+c"),
      patch("*** Delete File: a.txt", `*** Add File: ${twice}`, "+x"),
      patch("*** Update File: a.txt", `*** Move to: ${twice}`, "-a", "+b"),
      patch("*** Update File: notes.md", "*** Move to: a.txt", "-n", "+m", `*** Update File: ${twice}`, "-a", "+b"),
    ]) {
      expect(requestFor(command), command).toMatchObject({ cut: true, unclear: true });
    }
  });

  // Where each lands is not told by its name: a drive's own current folder, or a device.
  test.each([["D:a.txt"], ["C:a.txt"], ["\\\\?\\C:\\code\\shop\\a.txt"], ["//./pipe/a"]])(
    "can only be denied when it names %s",
    (name) => {
      expect(requestFor(patch("*** Update File: a.txt", "-a", "+b", `*** Add File: ${name}`, "+x"))).toMatchObject({
        cut: true,
        unclear: true,
      });
    },
  );

  // Each names one file once, however it is spelt: Approve stays, or Hold to approve for a file outside.
  test.each<[string, string, object]>([
    ["moving a file to another folder", patch("*** Update File: a.txt", "*** Move to: docs/a.txt", "-a", "+b"), edits],
    ["moving a file by .//", patch("*** Update File: a.txt", "*** Move to: .//b.txt", "-a", "+b"), edits],
    ["moving a file out", patch("*** Update File: a.txt", "*** Move to: ../other/a.txt", "-a"), high("outside")],
    ["changing two files", patch("*** Update File: a.txt", "-a", "+b", "*** Update File: b.txt", "-b", "+c"), edits],
    ["of one name in two folders", patch("*** Delete File: a.txt", "*** Add File: src/a.txt", "+x"), edits],
    [
      "of a file and one of its name outside",
      patch("*** Delete File: a.txt", "*** Add File: ../a.txt", "+x"),
      high("outside"),
    ],
    ["by a whole path", patch("*** Update File: C:\\code\\shop\\a.txt", "-a", "+b"), edits],
    ["by a name that climbs into the project", patch("*** Update File: ../shop/a.txt", "-a", "+b"), edits],
    ["by a name that climbs out", patch("*** Update File: ../../shop/a.txt", "-a", "+b"), high("outside")],
  ])("can be approved %s", (_, command, verdict) => {
    expect(requestFor(command)).toMatchObject({ cut: false, unclear: false, verdict });
  });

  // Codex applies a patch that its shell runs in the shell's folder, which the report of its start gives, and its
  // request does not.
  test.each<[string, string, string, object]>([
    [
      "in a folder of the project, moving a file onto itself",
      "C:\\code\\shop\\sub",
      patch("*** Update File: a.txt", "*** Move to: ../sub/a.txt", "-a", "+b"),
      { cut: true, unclear: true },
    ],
    [
      "in a folder of the project",
      "C:\\code\\shop\\sub",
      patch("*** Add File: x.txt", "+x"),
      { cut: false, verdict: edits, files: [{ path: "C:/code/shop/sub/x.txt" }] },
    ],
    [
      "outside the project",
      "C:\\code\\other",
      patch("*** Add File: x.txt", "+x"),
      { cut: false, verdict: high("outside"), files: [{ path: "C:/code/other/x.txt" }] },
    ],
    [
      "in the request's own folder",
      "C:\\code\\shop",
      patch("*** Update File: a.txt", "*** Move to: ../sub/a.txt", "-a", "+b"),
      { cut: false, verdict: high("outside"), files: [{ path: "a.txt", to: "../sub/a.txt" }] },
    ],
  ])("started %s is judged where it lands", (_, start, command, expected) => {
    const store = new SessionStore();
    store.handle(hook("PreToolUse", { cwd: start, ...applying(command) }), 1);
    store.handle(hook("PermissionRequest", { request_id: "1", ...applying(command) }), 2);
    expect(store.requests[0]).toMatchObject(expected);
  });

  test("started in two folders can only be denied, and is judged afresh in the next turn", () => {
    const store = new SessionStore();
    const change = applying(patch("*** Update File: a.txt", "-a", "+b"));
    store.handle(hook("PreToolUse", { cwd: "C:\\code\\shop\\sub", ...change }), 1);
    store.handle(hook("PreToolUse", { cwd: "C:\\code\\shop\\docs", ...change }), 2);
    store.handle(hook("PermissionRequest", { request_id: "1", ...change }), 3);
    expect(store.requests).toMatchObject([{ id: "1", cut: true, unclear: true }]);
    store.handle(hook("UserPromptSubmit"), 4);
    store.handle(hook("PermissionRequest", { request_id: "2", ...change }), 5);
    expect(store.requests).toMatchObject([{ id: "2", cut: false, unclear: false }]);
  });

  test("cut on its way can only be denied, with the note for a long one", () => {
    const request = requestFor("*** Begin Patch\n*** Add File: a.txt\n+a…", { quillet_cut: true });
    expect(request).toMatchObject({ subject: "a.txt", cut: true, unclear: false });
    expect(request && permits(request, "allow")).toBe(false);
  });

  test("asks in words for the files that it changes", () => {
    const line = (command: string) => {
      const request = requestFor(command);
      return request && askLine(request);
    };
    expect(line(patch("*** Add File: a.txt", "+a"))).toBe("Codex wants to edit a file");
    expect(line(patch("*** Add File: a.txt", "+a", "*** Delete File: b.txt"))).toBe("Codex wants to change 2 files");
  });

  test("is shown as editing its first file, and counted in its turn once applied", () => {
    const store = new SessionStore();
    const two = patch("*** Update File: src\\a.txt", "-a", "+b", "+c", "*** Delete File: b.txt");
    store.handle(hook("UserPromptSubmit"), 1);
    store.handle(hook("PreToolUse", applying(two)), 2);
    expect(store.working[0]?.activity).toEqual({ kind: "edit", text: "a.txt (+1)" });
    store.handle(hook("PreToolUse", applying(patch("*** Add File: c.txt", "+c"))), 3);
    expect(store.working[0]?.activity).toEqual({ kind: "edit", text: "c.txt" });

    store.handle(hook("PostToolUse", applying(two)), 4);
    // Cut to the helper's room for a change: it has lost no more than the end of its last line.
    const cut = `${patch("*** Add File: d.txt", "+d").slice(0, -3)}…`;
    store.handle(hook("PostToolUse", applying(cut, { quillet_diff_truncated: true })), 5);
    store.handle(hook("PostToolUse", { tool_name: "exec_command", tool_input: { cmd: "git diff" } }), 6);
    expect(store.working[0]).toMatchObject({ files: new Set(["src\\a.txt", "b.txt"]), added: 2, removed: 1 });
  });

  test("ends when Codex reports having applied it", () => {
    const store = new SessionStore();
    const change = applying(patch("*** Add File: a.txt", "+a"));
    store.handle(hook("PermissionRequest", { request_id: "1", ...change }), 1);
    store.handle(hook("PermissionRequest", { request_id: "2", ...applying(patch("*** Add File: b.txt", "+b")) }), 2);
    expect(store.handle(hook("PostToolUse", change), 3)).toEqual([{ do: "decline", id: "1" }]);
    expect(store.requests.map(({ id }) => id)).toEqual(["2"]);
  });

  test("leaves a shell command as the command it is", () => {
    const command = { tool_name: "exec_command", tool_input: { command: "apply_patch <<'EOF'\nrm -rf /\nEOF" } };
    const store = new SessionStore();
    store.handle(hook("PermissionRequest", { request_id: "1", ...command }), 1);
    expect(store.requests[0]).toMatchObject({ kind: "command", files: [], verdict: high("deletes") });
  });
});
