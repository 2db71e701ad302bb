import type { Args, Bytes, Host } from "./host.ts";

/** The forms in which a command is called. They differ in what a failure does. */
export class Caller {
  constructor(private readonly host: Host) {}

  /** Never rejects: a failure goes to the program's log and yields null, which callers take as "nothing". */
  logged<Result = null>(command: string, args: Args = {}): Promise<Result | null> {
    return this.orNull(command, this.raw<Result>(command, args));
  }

  /** As `logged`, for a command that answers bytes. */
  loggedBytes(command: string, args: Args): Promise<ArrayBuffer | null> {
    return this.orNull(command, this.host.download(command, args));
  }

  /** Rejects with the command's error text, for the view to show. */
  raw<Result = null>(command: string, args: Args = {}): Promise<Result> {
    return this.host.call(command, args) as Promise<Result>;
  }

  /** As `raw`, for a command that takes bytes. */
  rawBody<Result = null>(command: string, headers: Record<string, string>, bytes: Bytes): Promise<Result> {
    return this.host.upload(command, headers, bytes) as Promise<Result>;
  }

  /** Writes what failed to the program's log. A failure of that is dropped: there is nowhere left to tell it. */
  logFailure(subject: string, error: unknown): void {
    this.host.call("log_line", { message: `${subject}: ${error}` }).catch(() => {});
  }

  private orNull<Result>(command: string, call: Promise<Result>): Promise<Result | null> {
    return call.catch((error) => {
      this.logFailure(command, error);
      return null;
    });
  }
}
