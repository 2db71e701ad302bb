// What a screen reader hears of the page.

import type { CDPSession, Page } from "playwright-core";
import type { Quillet } from "./harness/index.ts";

interface AxNode {
  ignored: boolean;
  role?: { value: string };
  name?: { value: string };
  backendDOMNodeId?: number;
}

const CONTROLS = new Set(["button", "textbox", "searchbox", "slider", "switch", "checkbox", "combobox", "link", "tab"]);

/** One for each page and kept: detaching one would also undo the desktop's colour behind the page. */
const sessions = new WeakMap<Page, Promise<CDPSession>>();

function sessionOf(page: Page): Promise<CDPSession> {
  const session = sessions.get(page) ?? page.context().newCDPSession(page);
  sessions.set(page, session);
  return session;
}

/** The controls that Chromium finds no name for, by their role and the start of their markup. */
export async function namelessControls(app: Quillet): Promise<string[]> {
  const session = await sessionOf(app.page);
  const { nodes } = (await session.send("Accessibility.getFullAXTree")) as { nodes: AxNode[] };
  const nameless = nodes.filter(
    (node) => !node.ignored && CONTROLS.has(node.role?.value ?? "") && !node.name?.value.trim(),
  );
  const described = await Promise.all(
    nameless.map(async ({ role, backendDOMNodeId }) => {
      const { outerHTML } = await session.send("DOM.getOuterHTML", { backendNodeId: backendDOMNodeId });
      return `${role?.value}: ${outerHTML.slice(0, 120)}`;
    }),
  );
  return described;
}
