import type { HookMessage, May, PhoneView } from "../bridge/index.ts";
import { addFeatures } from "../features.ts";
import { pass, testStore } from "../store/testing.ts";

export const phone = (id: string, more: Partial<PhoneView> = {}): PhoneView => ({
  id,
  name: id,
  added: 0,
  quiet: false,
  app: true,
  may: { answer: true, control: true, run: false, notices: false, tell: false, talk: false },
  wants: { asks: true, done: false, limits: false, notices: false, away: true, live: true },
  push: true,
  live: false,
  ...more,
});

export const ALL: May = { answer: true, control: true, run: true, notices: true, tell: true, talk: true };
export const NONE: May = { answer: false, control: false, run: false, notices: false, tell: false, talk: false };

/** The whole page with these phones paired, for the running test. */
export async function startPage(...phones: PhoneView[]) {
  const { store, host } = testStore();
  host.reply("phones_list", phones).reply("remote_about", { name: "DESK", canSleep: true });
  addFeatures(store);
  await store.start();

  const hook = (hook_event_name: string, more: HookMessage = {}) =>
    host.emit("hook", { hook_event_name, session_id: "s", cwd: "C:\\shop", ...more });
  const said = () => host.callsTo("remote_say").map(({ what }) => what as Record<string, unknown>);
  return {
    store,
    host,
    hook,
    said,
    request: (request_id: string, tool_name: string, tool_input: object, more: HookMessage = {}) =>
      hook("PermissionRequest", { request_id, session_id: request_id, tool_name, tool_input, ...more }),
    /** The page's reply to an app's ask. */
    async ask(what: object, phone = "a") {
      const n = host.calls.length;
      host.emit("remote-asked", { phone, what: { do: "", ...what, n } });
      await pass();
      return said().findLast(({ re }) => re === n);
    },
  };
}
