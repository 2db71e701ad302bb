import { type ComponentChildren, Fragment, h } from "preact";
import {
  type Extension,
  type Facts,
  type FeatureMode,
  type Hooks,
  type Mode,
  type ModeView,
  type Module,
  NO_FACTS,
  type Panel,
  type SlotName,
} from "./extension.ts";

/** The registered extensions, asked as one. */
export class Extensions {
  readonly all: Extension[] = [];

  constructor(private readonly log: (message: string) => void) {}

  call<Name extends keyof Hooks>(name: Name, ...args: Parameters<Hooks[Name]>): void {
    for (const extension of this.all) {
      const hook = extension[name] as ((...args: Parameters<Hooks[Name]>) => void) | undefined;
      try {
        hook?.apply(extension, args);
      } catch (error) {
        this.log(`${name}: ${error}`);
      }
    }
  }

  /** Runs each `load` in turn. One that fails does not keep the island from starting. */
  async load(): Promise<void> {
    for (const extension of this.all) {
      try {
        await extension.load?.();
      } catch (error) {
        this.log(`load: ${error}`);
      }
    }
  }

  panel(module: Module): Panel | undefined {
    return this.last((extension) => extension.panels?.[module]);
  }

  modeView(mode: Mode): ModeView | undefined {
    return this.last((extension) => extension.modes?.[mode as FeatureMode]);
  }

  fact<Name extends keyof Facts>(name: Name): Facts[Name] {
    const provide = this.last((extension) => extension.facts?.[name]);
    return provide ? provide() : NO_FACTS[name];
  }

  slot(name: SlotName): ComponentChildren {
    const fillings = this.all.map((extension) => extension.slots?.[name]?.() || null);
    return fillings.some(Boolean) ? h(Fragment, null, fillings) : null;
  }

  any(question: "holds" | "defersCard"): boolean {
    return this.all.some((extension) => extension[question]?.());
  }

  /** Infinity when no extension needs a heartbeat. */
  nextWake(now: number): number {
    return Math.min(...this.all.map((extension) => extension.nextWake?.(now) ?? Infinity));
  }

  private last<Part>(pick: (extension: Extension) => Part | undefined): Part | undefined {
    return this.all.map(pick).findLast(Boolean);
  }
}
