import type { Offer } from "../bridge/index.ts";
import { type IslandStore, storage, UPDATING_KEY } from "../store/index.ts";
import { OfferLine, OfferTile, VersionRows } from "./update-views.tsx";

/** What runs, or how the last check or install ended. */
export type Updating = "" | "checking" | "newest" | "unreachable" | "downloading" | "failed";

/** Offers a newer version. The program finds, verifies and starts it; the page only asks it to. */
export class Updates {
  offer: Offer | null = null;
  updating: Updating = "";

  constructor(readonly store: IslandStore) {
    store.register({
      events: { update: (offer) => this.offered(offer) },
      facts: { updateWaits: () => this.offer !== null },
      slots: {
        "glance.update": () => this.offer && <OfferLine store={store} offer={this.offer} />,
        "settings.offer": () => this.offer && <OfferTile updates={this} offer={this.offer} />,
        "settings.version": () => store.updates && <VersionRows updates={this} />,
      },
    });
  }

  async checkUpdate(): Promise<void> {
    if (this.updating === "checking" || this.updating === "downloading") return;
    this.show("checking");
    try {
      const offer = await this.store.api.updateCheck();
      this.checked(offer, offer ? "" : "newest");
    } catch (error) {
      this.log(error);
      this.checked(this.offer, "unreachable");
    }
  }

  /** On success the program ends, and its next start finds the stored version to be its own. */
  async installUpdate(): Promise<void> {
    if (!this.offer || this.updating === "downloading") return;
    this.show("downloading");
    storage.write(UPDATING_KEY, this.offer.version);
    try {
      await this.store.api.updateInstall();
    } catch (error) {
      storage.remove(UPDATING_KEY);
      this.log(error);
      this.show("failed");
    }
  }

  private offered(offer: Offer): void {
    this.offer = offer;
    // What an earlier check found would now contradict the offer.
    this.show(this.updating === "newest" || this.updating === "unreachable" ? "" : this.updating);
  }

  private checked(offer: Offer | null, outcome: Updating): void {
    // The daily check may have overtaken this one, and the user be installing its offer already.
    if (this.updating !== "checking") return;
    this.offer = offer;
    this.show(outcome);
  }

  private show(updating: Updating): void {
    this.updating = updating;
    this.store.notify();
  }

  private log(error: unknown): void {
    this.store.api.log(`update: ${error}`);
  }
}
