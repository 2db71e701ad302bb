// What a screen reader hears of the island: every control that can be worked has a name, in both languages.

import { expect, test } from "vitest";
import { type Quillet, startQuillet } from "./harness/index.ts";

interface AxNode {
  ignored: boolean;
  role?: { value: string };
  name?: { value: string };
  backendDOMNodeId?: number;
}

const CONTROLS = new Set(["button", "textbox", "searchbox", "slider", "switch", "checkbox", "combobox", "link", "tab"]);

/** The controls that Chromium finds no name for, by their role and the start of their markup. */
async function namelessControls(app: Quillet): Promise<string[]> {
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

const MODULES = {
  en: "Agents Limits Media Clipboard Shelf Timer Devices Servers Search Connect Settings".split(" "),
  tr: "Ajanlar Limitler Medya Pano Raf Zamanlayıcı Cihazlar Sunucular Arama Bağlantılar Ayarlar".split(" "),
};

test.for(["en", "tr"] as const)("in %s every control of every panel has a name", async (language) => {
  const app = await startQuillet({ settings: { language, theme: "custom", clipboard: true } });
  const { page } = app;
  await page.locator(".brell.is-panel").waitFor();

  const nameless: Record<string, string[]> = {};
  for (const module of MODULES[language]) {
    const opener = `.panel-button[aria-label="${module}"]`;
    await page.locator(opener).click();
    await page.locator(`${opener}[aria-pressed=true]`).waitFor();
    const found = await namelessControls(app);
    if (found.length > 0) nameless[module] = found;
  }
  expect(nameless).toEqual({});
});
