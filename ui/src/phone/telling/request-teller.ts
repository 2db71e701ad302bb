import { isClaude } from "../../sessions/index.ts";
import type { Models } from "../models.ts";
import { askCard, askNote } from "../request-views.ts";

/** Hands each pending request to the phones once, and says once how it ended. The program decides who is asked when. */
export class RequestTeller {
  private readonly told = new Set<string>();

  constructor(private readonly models: Models) {
    models.store.register({ duty: () => this.tellPhone() });
  }

  private tellPhone(): void {
    const { store, phones, sessions, approvals } = this.models;
    for (const request of sessions.requests) {
      if (phones.phones.length === 0 || this.told.has(request.id)) continue;
      this.told.add(request.id);
      store.api.phoneAsk(request.id, askNote(request), askCard(request, sessions), isClaude(request.agent));
    }
    for (const id of this.told) {
      if (sessions.pending(id)) continue;
      this.told.delete(id);
      store.api.phoneDone(id, approvals.ended.get(id) ?? "late");
    }
    approvals.ended.clear();
  }
}
