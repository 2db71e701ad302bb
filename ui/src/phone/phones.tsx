import type { May, PairingCode, PhoneView } from "../bridge/index.ts";
import { ChoiceRow } from "../settings/index.ts";
import type { IslandStore } from "../store/index.ts";
import { language, t } from "../texts/index.ts";
import { PairingView } from "./pairing-view.tsx";
import { PhoneRows } from "./phone-rows.tsx";
import "./phone.css";

function bothAllow(stored: May, switched: May | undefined): May {
  if (!switched) return stored;
  const may = { ...stored };
  for (const right of Object.keys(may) as (keyof May)[]) may[right] = stored[right] && switched[right];
  return may;
}

/** "open" while a code is being made or shown; otherwise how the last pairing went wrong, if it did. */
export type PairState = "" | "open" | "over" | "failed";

/** The paired phones with their permissions, and the pairing of one more. */
export class Phones {
  /** Oldest first. A permission shows here as soon as it is switched, until the program has said what it stored. */
  phones: PhoneView[] = [];
  /** The same, with the rights that the phones are held to: one that is switched off counts at once, one that is
   * switched on only once it is stored. */
  granted: PhoneView[] = [];
  /** The ids of the phones whose app is on its live line. */
  readonly here = new Set<string>();
  pairing: PairingCode | null = null;
  pairState: PairState = "";
  /** The id of the phone whose permissions are unfolded. */
  phoneOpen = "";

  private stored: PhoneView[] = [];
  private readonly unsaved = new Map<string, May>();
  /** Counts the codes asked for, so that the reply for an earlier one is not taken for the present one's. */
  private turn = 0;

  constructor(readonly store: IslandStore) {
    const isOpen = () => this.pairState === "open";
    store.register({
      slots: {
        "connect.phones": () => <PhoneRows phones={this} />,
        "connect.pairing": () => isOpen() && <PairingView phones={this} />,
        "settings.phone": () => this.phones.length > 0 && <WhenRow store={store} />,
      },
      facts: { pairedPhones: () => this.phones.length },
      events: {
        "phones-changed": (phones) => this.show(phones),
        "phone-paired": (name) => this.paired(name),
        "phone-pair-over": () => this.stopPairing("over"),
        "remote-here": ({ phone, here }) => this.setHere(phone, here),
      },
      load: async () => this.show((await store.api.phones()) ?? []),
      holds: isOpen,
      defersCard: isOpen,
      modeChanged: () => this.endPairing(""),
      duty: () => {
        if (!store.shows("connect")) this.stopPairing();
      },
    });
  }

  find(id: string): PhoneView | undefined {
    return this.phones.find((phone) => phone.id === id);
  }

  /** The phone as what it may do is concerned. */
  grantedTo(id: string): PhoneView | undefined {
    return this.granted.find((phone) => phone.id === id);
  }

  async startPairing(): Promise<void> {
    const turn = ++this.turn;
    this.pairing = null;
    this.pairState = "open";
    this.store.notify();
    try {
      const pairing = await this.store.api.phonePair(language());
      if (turn !== this.turn) return;
      if (this.pairState === "open") this.pairing = pairing;
      else this.store.api.phonePairStop();
      this.store.notify();
    } catch (error) {
      this.store.api.log(`phone: ${String(error)}`);
      if (turn === this.turn) this.stopPairing("failed");
    }
  }

  stopPairing(state: PairState = ""): void {
    if (!this.pairState) return;
    this.endPairing(state);
    if (this.store.owed) this.store.settleOwed();
    else this.store.notify();
  }

  /** Sends the phone a greeting. False when that failed. */
  async tryPhone(id: string): Promise<boolean> {
    try {
      await this.store.api.phoneTest(id, { title: "Quillet", body: t("phoneHello"), lang: language() });
      return true;
    } catch (error) {
      this.store.api.log(`phone: ${String(error)}`);
      return false;
    }
  }

  async setMay(id: string, change: Partial<May>): Promise<void> {
    const phone = this.find(id);
    if (!phone) return;
    const may = { ...phone.may, ...change };
    this.unsaved.set(id, may);
    this.show(this.stored);
    await this.store.api.phoneMay(id, may);
    // No event follows a failed save, and a right must never look revoked while the phone still has it.
    const stored = await this.store.api.phones();
    if (this.unsaved.get(id) === may) this.unsaved.delete(id);
    this.show(stored ?? this.stored);
  }

  openPhone(id: string): void {
    this.phoneOpen = this.phoneOpen === id ? "" : id;
    this.store.notify();
  }

  private show(stored: PhoneView[]): void {
    this.stored = stored;
    this.phones = stored.map((phone) => ({ ...phone, may: this.unsaved.get(phone.id) ?? phone.may }));
    this.granted = stored.map((phone) => ({ ...phone, may: bothAllow(phone.may, this.unsaved.get(phone.id)) }));
    this.store.notify();
  }

  private setHere(id: string, here: boolean): void {
    if (here) this.here.add(id);
    else this.here.delete(id);
    this.store.notify();
  }

  private endPairing(state: PairState): void {
    if (this.pairState === "open") this.store.api.phonePairStop();
    this.pairing = null;
    this.pairState = state;
  }

  /** The program has sent the list before, with the new phone last. */
  private paired(name: string | null): void {
    this.stopPairing(name === null ? "failed" : "");
    const phone = this.phones.at(-1);
    if (name === null || !phone) return;
    if (phone.app) this.phoneOpen = phone.id;
    if (!phone.app || phone.push) void this.tryPhone(phone.id);
    this.store.notify();
  }
}

function WhenRow({ store }: { store: IslandStore }) {
  return (
    <ChoiceRow
      label="phoneWhen"
      options={[
        ["away", t("phoneAway")],
        ["always", t("phoneAlways")],
      ]}
      value={store.settings.phoneWhen}
      onChange={(phoneWhen) => store.change({ phoneWhen })}
    />
  );
}
