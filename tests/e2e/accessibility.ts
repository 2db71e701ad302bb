// What a screen reader hears of the page.

import type { Quillet } from "./harness/index.ts";

interface AxNode {
  ignored: boolean;
  role?: { value: string };
  name?: { value: string };
  backendDOMNodeId?: number;
}

const CONTROLS = new Set(["button", "textbox", "searchbox", "slider", "switch", "checkbox", "combobox", "link", "tab"]);

/** The controls that Chromium finds no name for, by their role and the start of their markup. */
export async function namelessControls(app: Quillet): Promise<string[]> {
  const session = await app.page.context().newCDPSession(app.page);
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
  await session.detach();
  return described;
}
