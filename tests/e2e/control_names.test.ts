// What a screen reader hears of the island: every control that can be worked has a name, in both languages.

import { expect, test } from "vitest";
import { namelessControls } from "./accessibility.ts";
import { startQuillet } from "./harness/index.ts";

const MODULES = {
  en: "Agents Limits Media Clipboard Shelf Timer Devices Servers Search Connect Settings".split(" "),
  tr: "Ajanlar Limitler Medya Pano Raf Zamanlayıcı Cihazlar Sunucular Arama Bağlantılar Ayarlar".split(" "),
};

test.for(["en", "tr"] as const)("in %s every control of every panel has a name", async (language) => {
  const app = await startQuillet({ settings: { language, theme: "custom", clipboard: true } });
  const { page } = app;
  await app.inMode("panel");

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
