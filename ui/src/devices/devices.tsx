import type { Device, DeviceSnapshot, Radio } from "../bridge/index.ts";
import { type IslandStore, NewestAnswer } from "../store/index.ts";
import { DevicesPanel } from "./devices-panel.tsx";
import type { ComputerFigures } from "./figures.ts";

/** Windows goes on reporting the old state for a while after a device has connected or left. */
const SETTLE_MS = 4000;

/** Bluetooth devices, the radios and the battery. The program watches them only while their panel is open. */
export class Devices {
  devices: DeviceSnapshot | null = null;
  /** The ids of the devices that are being connected or disconnected. */
  readonly busy = new Set<string>();
  /** While this says so, the pointer's leaving does not close the panel. For whoever fills "devices.phones". */
  lingers: () => boolean = () => false;
  private watchedDevices = false;
  private readonly reads = new NewestAnswer();

  constructor(
    readonly store: IslandStore,
    readonly figures: ComputerFigures,
  ) {
    store.register({
      panels: {
        devices: {
          view: () => <DevicesPanel model={this} />,
          opened: () => this.opened(),
          left: () => this.watchDevices(false),
          lingers: () => this.lingers(),
        },
      },
      events: { "devices-changed": () => this.readDevices() },
    });
  }

  async readDevices(): Promise<void> {
    const read = this.reads.ask();
    const snapshot = await this.store.api.devices();
    if (!snapshot || !this.reads.shows(read)) return;
    this.devices = snapshot;
    this.store.notify();
  }

  /** The switch moves at once, and springs back if the radio did not follow. */
  async setRadio(which: Radio, on: boolean): Promise<void> {
    const radio = this.devices?.[which];
    if (radio) {
      radio.on = on;
      this.reads.overtake();
      this.store.notify();
    }
    await this.store.api.radioSet(which, on);
    await this.readDevices();
  }

  async toggleConnection({ id, connected }: Device): Promise<void> {
    if (this.busy.has(id)) return;
    this.busy.add(id);
    this.store.notify();
    await this.store.api.deviceConnect(id, !connected);
    await this.readDevices();
    this.store.after(`device ${id}`, SETTLE_MS, () => {
      this.busy.delete(id);
      this.store.notify();
    });
  }

  private opened(): void {
    this.watchDevices(true);
    this.readDevices();
    this.figures.readComputer();
  }

  private watchDevices(on: boolean): void {
    if (on === this.watchedDevices) return;
    this.watchedDevices = on;
    this.store.api.devicesWatch(on);
  }
}
