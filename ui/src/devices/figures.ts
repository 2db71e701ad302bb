import type { Computer, Figures } from "../bridge/index.ts";
import { type IslandStore, REST_FIGURES } from "../store/index.ts";

const PANEL_PERIOD_MS = 1000;
const REST_PERIOD_MS = 2000;

/** The computer's load. It is polled only while the devices panel or the resting island shows it. */
export class ComputerFigures {
  /** In whole per cent. */
  figures: Figures | null = null;
  computer: Computer | null = null;
  private counting = false;
  /** An answer is on its way, and will carry the poll on. */
  private reading = false;

  constructor(private readonly store: IslandStore) {
    store.register({ facts: { figures: () => this.figures }, duty: () => this.watchFigures() });
  }

  async readComputer(): Promise<void> {
    this.computer = (await this.store.api.computer()) ?? this.computer;
    this.store.notify();
  }

  private watchFigures(): void {
    const { store } = this;
    const shownAtRest =
      store.mode === "rest" && store.settings.atRest.some((item) => (REST_FIGURES as readonly string[]).includes(item));
    const wanted = shownAtRest || store.shows("devices");
    if (wanted === this.counting) return;
    this.counting = wanted;
    if (wanted) this.readFigures();
    else store.stop("figures");
  }

  private async readFigures(): Promise<void> {
    if (this.reading) return;
    const { store } = this;
    this.reading = true;
    const answer = await store.api.figures();
    this.reading = false;
    if (!answer) return;
    if (this.counting) {
      store.after("figures", store.mode === "panel" ? PANEL_PERIOD_MS : REST_PERIOD_MS, () => this.readFigures());
    }
    this.show(answer);
  }

  private show(exact: Figures): void {
    const cpu = Math.round(exact.cpu);
    const gpu = exact.gpu === null ? null : Math.round(exact.gpu);
    const memory = Math.round(exact.memory);
    const before = this.figures;
    if (before?.cpu === cpu && before.gpu === gpu && before.memory === memory) return;
    this.figures = { cpu, gpu, memory };
    this.store.notify();
  }
}
