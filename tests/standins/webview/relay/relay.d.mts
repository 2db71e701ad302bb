/** The web view's size in CSS pixels, and what the program set. */
export interface View {
  width: number;
  height: number;
  zoom: number;
  /** The zoom times the monitor's scale. */
  devicePixelRatio: number;
}

export interface Relay {
  /** Where a browser finds the island. Holds the token. */
  readonly url: string;
  /** To be added to the environment of quillet.exe. */
  readonly env: Record<string, string>;
  /** Every misuse of the web view so far. */
  readonly faults: string[];
  /** Undefined until the program has created its web view. */
  readonly view: View | undefined;
  /** Resolves once a running program has navigated to its page. */
  ready(): Promise<void>;
  /** Resolves once a browser's page is connected. */
  attached(): Promise<void>;
  /** Resolves once no program is connected; what it leaked at exit is in `faults` by then. */
  disconnected(): Promise<void>;
  /** Drops files (Linux or Windows paths) on the page at a point in CSS pixels, by default the top centre. */
  dropFiles(paths: string[], at?: { x: number; y: number }): Promise<void>;
  /** Hands the program a message, with files attached, as if the document at `source` had posted it. */
  postFrom(source: string, message: unknown, paths?: string[]): Promise<void>;
  /** Whether the program would let the page go to `uri`. */
  mayNavigate(uri: string): Promise<boolean>;
  /** Whether the program would let the page open a window. */
  mayOpenWindow(uri: string): Promise<boolean>;
  /** Tells the program that a process of the web view failed; by default the page's own. */
  failProcess(kind?: number): Promise<void>;
  close(): Promise<void>;
}

export interface RelayOptions {
  onFault?(fault: string): void;
}

export function startRelay(options?: RelayOptions): Promise<Relay>;
