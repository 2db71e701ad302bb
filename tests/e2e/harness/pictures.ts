// Picture files for scenarios, made and read by the browser.

import type { Page } from "playwright-core";

/** A PNG file. `drawing` is script that draws on the 2D context `c`. */
export async function drawPicture(page: Page, width: number, height: number, drawing: string): Promise<Buffer> {
  const address = await page.evaluate<string>(`{
    const canvas = Object.assign(document.createElement("canvas"), { width: ${width}, height: ${height} });
    const c = canvas.getContext("2d");
    ${drawing};
    canvas.toDataURL();
  }`);
  return Buffer.from(address.slice(address.indexOf(",") + 1), "base64");
}

export interface Looked {
  width: number;
  height: number;
  /** Red, green, blue and alpha of each point that was asked for. */
  pixels: number[][];
}

export function lookAtPicture(page: Page, file: Buffer, points: [x: number, y: number][] = []): Promise<Looked> {
  return page.evaluate<Looked>(`(async () => {
    const bytes = Uint8Array.from(atob("${file.toString("base64")}"), (char) => char.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes]));
    const { width, height } = picture;
    const c = new OffscreenCanvas(width, height).getContext("2d");
    c.drawImage(picture, 0, 0);
    return { width, height, pixels: ${JSON.stringify(points)}.map(([x, y]) => [...c.getImageData(x, y, 1, 1).data]) };
  })()`);
}

/** Draws what looks like a screenshot of an account's page, 1600 by 900 pixels large. */
export const ACCOUNT_PAGE = `
  c.fillStyle = "#fff"; c.fillRect(0, 0, 1600, 900);
  c.fillStyle = "#2b4a8b"; c.fillRect(0, 0, 1600, 130);
  c.font = "64px sans-serif";
  c.fillStyle = "#fff"; c.fillText("Your account", 100, 88);
  c.fillStyle = "#222";
  c.fillText("Mail", 100, 350); c.fillText("ada@example.org", 400, 350);
  c.fillText("Plan", 100, 550); c.fillText("Team, yearly", 400, 550)`;
