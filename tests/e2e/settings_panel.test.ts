import { expect, test } from "vitest";
import { settingsFile, startQuillet } from "./harness/index.ts";

test("theme, language and place are applied at once, saved, and kept after a restart", async () => {
  // With no agent connected, the panel opens by itself at every start.
  const app = await startQuillet();
  const { page } = app;
  const island = page.locator(".brell");
  const background = () => island.evaluate((element) => getComputedStyle(element).getPropertyValue("--bg"));

  await app.button("Settings").click();
  await app.button("Own colour").click();
  const field = page.getByRole("group", { name: "Colour", exact: true }).getByRole("textbox");
  await field.fill("123");
  await field.press("Enter");
  await expect.poll(background).toBe("#112233");

  await app.button("Türkçe").click();
  await page.getByRole("slider", { name: "Kenardaki yeri" }).press("ArrowRight");
  await app.button("Sol").click();
  const chosen = { theme: "custom", colour: "#112233", language: "tr", spot: 0.55, edge: "left" };
  await app.events.next("settings-changed", ({ edge }: { edge: string }) => edge === "left");
  expect(app.home.readJson(settingsFile)).toMatchObject(chosen);

  await app.restart();
  await app.button("Ayarlar").click();
  await app.button("Sol").waitFor();
  expect(await page.locator(".segment [aria-pressed=true]").allTextContents()).toEqual([
    "Özel renk",
    "Normal",
    "Sol",
    "Türkçe",
  ]);
  expect((await island.getAttribute("class"))?.split(" ")).toEqual(expect.arrayContaining(["dark", "at-left"]));
  expect(await background()).toBe("#112233");
  await app.screenshot("settings-custom-turkish");
});
