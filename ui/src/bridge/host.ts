/** A command's named arguments. */
export type Args = Record<string, unknown>;

/** Bytes to send. Never a Blob: the web view does not hand a Blob body to the program. */
export type Bytes = ArrayBuffer | Uint8Array<ArrayBuffer>;

/**
 * The program, as the page reaches it. A call that fails is rejected with the error text itself, a string, so
 * `String(error)` is what to show or compare.
 */
export interface Host {
  /** Calls a command whose arguments and result are JSON. */
  call(command: string, args: Args): Promise<unknown>;
  /** Calls a command whose result is bytes. */
  download(command: string, args: Args): Promise<ArrayBuffer>;
  /** Calls a command that takes bytes; its other arguments travel as request headers. */
  upload(command: string, headers: Record<string, string>, bytes: Bytes): Promise<unknown>;
  /** Registers a handler for good. Handlers run in the order in which they were registered. */
  listen(event: string, handler: (payload: unknown) => void): void;
  /** Hands over dropped files, whose paths only the program can see. */
  dropFiles(files: File[]): void;
}

const refuse = () => Promise.reject("the page is not hosted by Quillet");

/** Stands for the program in an ordinary browser: every call fails and no event comes. */
export const NO_HOST: Host = {
  call: refuse,
  download: refuse,
  upload: refuse,
  listen() {},
  dropFiles() {},
};
