// The other scenarios trust these tools to tell them the truth.

import { existsSync } from "node:fs";
import { expect, test } from "vitest";
import { startHome } from "./harness/index.ts";
import { Program } from "./harness/program.ts";

test("homes share nothing, and leave nothing behind", async () => {
  const key = "HKCU\\Software\\Example";
  const [first, second] = await Promise.all([
    startHome({ user: "O'Brien x", registry: { [key]: { Folder: "%TEMP%" } } }),
    startHome(),
  ]);
  const opener = first.recorder("C:/Windows/System32/rundll32.exe", [{ do: "stay" }]);
  const program = opener.start();
  const { environment } = await opener.waitFor("start");

  expect(environment.APPDATA).toBe("C:\\users\\O'Brien x\\AppData\\Roaming");
  expect(await first.readRegistry(key, "Folder")).toBe(environment.TEMP);
  expect(await second.readRegistry(key, "Folder")).toBeUndefined();
  expect(second.read(opener.path) === first.read(opener.path)).toBe(false);
  expect(second.env.DISPLAY).not.toBe(first.env.DISPLAY);

  await first.close();
  await program.finished();
  expect(existsSync(first.prefix)).toBe(false);
});

test("a launched recorder gets its parent's input and output, and records its start", async () => {
  const home = await startHome({ files: { "çalışma/a.txt": "" } });
  const child = home.recorder("bin/wt.exe", [
    { do: "read" },
    { do: "print", text: "tamam ✓" },
    { do: "exit", code: 7 },
  ]);
  const parent = home.recorder("bin/node.exe", [{ do: "launch", commandLine: `${child.path} "a b" & ğ` }]);

  const outcome = await home.run(parent.path, [], { input: "ş".repeat(300_000), folder: "çalışma" });

  expect(outcome).toMatchObject({ status: 7, stdout: "tamam ✓" });
  expect(await child.waitFor("start")).toMatchObject({
    pid: (await parent.waitFor("launch")).child,
    arguments: ["a b", "&", "ğ"],
    folder: home.windowsPath("çalışma"),
  });
  expect((await child.waitFor("input")).text).toHaveLength(300_000);
});

test("a program that ends with another status than its scenario expects shows all that it printed", async () => {
  const script = "echo out; echo err >&2; exit 3";
  const program = new Program("sh", ["-c", script], { env: process.env, cwd: ".", expectedStatus: 0 });

  await expect(program.finished()).rejects.toThrow(
    `Not status 0: sh -c ${script} ended with status 3\n--- its standard output\nout\n\n--- its standard error\nerr\n`,
  );
});

test("recorders that write to one record at once leave every line whole", async () => {
  const home = await startHome();
  const steps = Array.from({ length: 200 }, () => ({ do: "read", bytes: 0 }) as const);
  const recorder = home.recorder("bin/node.exe", steps);

  const outcomes = await Promise.all(Array.from({ length: 8 }, () => recorder.start().finished()));

  expect(outcomes.map((outcome) => outcome.status)).toEqual(Array(8).fill(0));
  const lines = home.read(`${recorder.path}.jsonl`).split("\n");
  expect(lines.pop()).toBe("");
  const pids = lines.map((line) => JSON.parse(line).pid);
  expect(pids).toHaveLength(8 * 201);
  const perProcess = [...new Set(pids)].map((pid) => pids.filter((each) => each === pid).length);
  expect(perProcess).toEqual(Array(8).fill(201));
});

test("the recorder's window records what is pasted and entered", async () => {
  const home = await startHome();
  const terminal = home.recorder("terminal.exe", [{ do: "window", title: "Terminal" }]);
  terminal.start();
  await terminal.waitFor("window");

  // Types "hi", selects it, cuts it, and pastes it twice.
  const keys = ["h", "i", "shift+Home", "ctrl+x", "ctrl+v", "ctrl+v", "Return"];
  await home.startOnHost("xdotool", ["mousemove", "960", "555", "key", ...keys]).finished();

  expect((await terminal.waitFor("enter")).text).toBe("hihi");
  expect(terminal.records("paste").map((paste) => paste.text)).toEqual(["hi", "hi"]);
});
