interface Running {
  handle: ReturnType<typeof setTimeout>;
  endsWithMode: boolean;
}

/** At most one timer runs under each name, so whatever is delayed can be called off or put off by its name. */
export class Timers {
  private readonly running = new Map<string, Running>();

  start(name: string, delayMs: number, action: () => unknown, endsWithMode = false): void {
    this.stop(name);
    const handle = setTimeout(() => {
      this.running.delete(name);
      action();
    }, delayMs);
    this.running.set(name, { handle, endsWithMode });
  }

  stop(name: string): void {
    clearTimeout(this.running.get(name)?.handle);
    this.running.delete(name);
  }

  runs(name: string): boolean {
    return this.running.has(name);
  }

  modeChanged(): void {
    for (const [name, { endsWithMode }] of this.running) {
      if (endsWithMode) this.stop(name);
    }
  }
}
