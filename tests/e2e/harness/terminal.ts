import type { Quillet } from "./quillet.ts";
import type { Recorder } from "./recorder.ts";

/**
 * A terminal window titled `session`, in which an agent has begun that session in `C:\code\<session>`: the window that
 * the program pastes into for it. The terminal records what it is given.
 */
export async function sessionInTerminal(app: Quillet, session: string): Promise<Recorder> {
  const { home } = app;
  const prompt = home.write("C:\\prompt.json", { session_id: session, cwd: `C:\\code\\${session}` });
  const agent = home.recorder("C:\\agent.exe", [
    { do: "read" },
    { do: "launch", commandLine: `cmd.exe /c ${home.windowsPath(app.hookExe)} UserPromptSubmit < ${prompt}` },
  ]);
  const terminal = home.recorder("C:\\terminal.exe");
  const running = terminal.start([
    { do: "launch", commandLine: agent.path, wait: false },
    { do: "window", title: session },
  ]);
  await terminal.waitFor("window");
  running.endInput();
  return terminal;
}
