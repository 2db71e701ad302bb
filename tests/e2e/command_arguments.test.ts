// Every command, called wrongly in every way: each call is answered, and the program lives.

import { expect, test } from "vitest";
import { COMMANDS, type Kind, nested } from "./command_table.ts";
import { CommandError, Desk, sharedQuillet, startQuillet, withoutViews } from "./harness/index.ts";

const ESCAPE = 0x1b;
const BYTES = Uint8Array.of(0, 0xff, 0x7b, 0xc0);
/** These two are run by tests of their own: one waits for the user, and the other ends the program. */
const RUN_APART = ["pick_folder", "quit_app"];

const app = sharedQuillet({
  beforeLoad: withoutViews,
  // Takes the links and folders that would otherwise be opened.
  beforeStart: (home) => home.recorder("C:/Windows/System32/rundll32.exe"),
});

type Parameter = [key: string, kind: Kind];

const harmless = (parameters: Parameter[]) => Object.fromEntries(parameters.map(([key, kind]) => [key, kind.harmless]));
const wrong = (parameters: Parameter[]) => Object.fromEntries(parameters.map(([key, kind]) => [key, kind.wrong[0]]));

/** The error text of a call, or "" when it succeeded. */
async function errorOf(reply: Promise<unknown>): Promise<string> {
  try {
    await reply;
    return "";
  } catch (error) {
    if (error instanceof CommandError) return error.message;
    throw error;
  }
}

async function expectRefusals(command: string, parameters: Parameter[]): Promise<void> {
  const refusal = (key: string) => `invalid args \`${key}\` for command \`${command}\`: `;
  const missing = (key: string) => `${refusal(key)}command ${command} missing required key ${key}`;
  const call = (args: unknown) => errorOf(app().call(command, args));

  // The arguments behind the bad one are bad too, so that one that is taken out of turn is the one reported.
  for (const [index, [key, kind]] of parameters.entries()) {
    const earlier = harmless(parameters.slice(0, index));
    const later = wrong(parameters.slice(index + 1));
    if (!kind.isOptional) expect(await call({ ...earlier, ...later })).toBe(missing(key));
    for (const error of await Promise.all(kind.wrong.map((value) => call({ ...earlier, [key]: value, ...later })))) {
      expect(error).toMatch(new RegExp(`^${refusal(key)}(?!command ).`));
    }
  }

  const [required] = parameters.find(([, kind]) => !kind.isOptional) ?? [];
  if (required) {
    for (const args of [null, [required], required]) expect(await call(args)).toBe(missing(required));
  }

  const [first] = parameters[0] ?? [];
  if (first) {
    expect(await errorOf(app().callWithBytes(command, BYTES))).toBe(
      `${refusal(first)}command ${command} expected a value for key ${first} but the IPC call used a bytes payload`,
    );
  }
}

async function expectRuns(command: string, parameters: Parameter[]): Promise<void> {
  const base = { ...harmless(parameters), unknownKey: 1 };
  const hostile = parameters.flatMap(([key, kind]) => kind.hostile.map((value) => ({ ...base, [key]: value })));
  const replies = [...hostile, base].map((args) => app().call(command, args));
  if (parameters.length === 0) replies.push(app().call(command, null), app().callWithBytes(command, BYTES));

  for (const error of await Promise.all(replies.map(errorOf))) {
    expect(error.slice(0, 200)).not.toMatch(/^invalid args|^Command \w+ not found/);
  }
  // The mark of an exception that only the command table caught.
  expect(app().log().match(`command ${command} failed: .{0,200}`)?.[0]).toBeUndefined();
}

test.for(Object.keys(COMMANDS))("%s refuses arguments of the wrong kind and survives hostile ones", async (command) => {
  const parameters = Object.entries(COMMANDS[command] ?? {});
  await expectRefusals(command, parameters);
  if (!RUN_APART.includes(command)) await expectRuns(command, parameters);
});

test.for(["picture_save", "phone_file_part"])("%s refuses JSON, and bytes with bad headers", async (command) => {
  const headers = (value: string) => ({ "x-id": value, "x-what": value, "x-kind": value, "x-token": value });

  await expect(app().call(command, headers("png"))).rejects.toThrow(CommandError);
  await expect(app().callWithBytes(command, {}, headers("png"))).rejects.toThrow(CommandError);
  await expect(app().callWithBytes(command, new Uint8Array())).rejects.toThrow(CommandError);
  for (const value of ["", "png", "..\\..\\CON", "\xff".repeat(2_000)]) {
    await expect(app().callWithBytes(command, BYTES, headers(value))).rejects.toThrow(CommandError);
  }
});

test("arguments that nest too deeply to be read are refused, by message and by request", async () => {
  const args = { phone: "none", what: nested(200) };

  await expect(app().call("remote_say", args)).rejects.toThrow(CommandError);
  await expect(app().callWithBytes("remote_say", args)).rejects.toThrow(CommandError);
});

test("pick_folder opens though it is to begin at nonsense", async () => {
  let open = true;
  const answer = app()
    .call("pick_folder", { start: `C:\\\0${"x".repeat(100_000)}` })
    .finally(() => (open = false));
  while (open) await new Desk(app().home).play({ do: "keys", keys: [ESCAPE] });

  expect(await answer).toBeNull();
});

test("quit_app ends the program whatever it is given", async () => {
  const other = await startQuillet({ beforeLoad: withoutViews });

  await other.relay.postFrom("http://quillet.localhost/", { id: 1, command: "quit_app", args: "nonsense" });

  expect(await other.exited()).toBe(0);
});
