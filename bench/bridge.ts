// What the way between the page and the program costs: a small call, and the largest picture in each direction.
// Under Wine the web view is a stand-in that carries every byte over two sockets, and that is part of these figures.
// The pictures do not pass through the browser, whose driver cannot carry a body of this size.

import { once } from "node:events";
import { readFileSync, writeFileSync } from "node:fs";
import type { AddressInfo } from "node:net";
import { WebSocketServer } from "ws";
import { closeBrowser, newPage } from "../tests/e2e/harness/browser.ts";
import { Quillet } from "../tests/e2e/harness/quillet.ts";
import { formatMs, median, percentile, report, timeRuns } from "./lib/report.ts";

const CALLS = 300;
const TRANSFERS = 3;
const PICTURE_BYTES = 80 * 1024 * 1024;

/** In the page: the milliseconds of each call, from its message to its reply. */
const TIME_CALLS = `(async () => {
  const times = [];
  let answered;
  chrome.webview.addEventListener("message", ({ data }) => data.id === "bench" && answered());
  while (times.length < ${CALLS}) {
    const start = performance.now();
    await new Promise((resolve) => {
      answered = resolve;
      chrome.webview.postMessage({ id: "bench", command: "shelf_remove", args: { id: "" } });
    });
    times.push(performance.now() - start);
  }
  return times;
})()`;

/** In a blank page: the same messages, echoed over one loopback WebSocket, which is the least that a call costs. */
const TIME_ECHOES = (port: number) => `(async () => {
  const socket = new WebSocket("ws://127.0.0.1:${port}");
  await new Promise((resolve) => socket.addEventListener("open", resolve));
  const times = [];
  while (times.length < ${CALLS}) {
    const start = performance.now();
    await new Promise((resolve) => {
      socket.onmessage = resolve;
      socket.send(JSON.stringify({ id: "bench", command: "shelf_remove", args: { id: "" } }));
    });
    times.push(performance.now() - start);
  }
  socket.close();
  return times;
})()`;

async function timeEchoes(): Promise<number[]> {
  const echo = new WebSocketServer({ host: "127.0.0.1", port: 0 });
  echo.on("connection", (socket) => socket.on("message", (data) => socket.send(data.toString())));
  await once(echo, "listening");
  const page = await newPage();
  try {
    return await page.evaluate<number[]>(TIME_ECHOES((echo.address() as AddressInfo).port));
  } finally {
    await page.context().close();
    echo.close();
  }
}

const picture = Buffer.alloc(PICTURE_BYTES, "pixels");
picture.write("\x89PNG\r\n\x1a\n", "latin1");

const app = await Quillet.prepare();
try {
  await app.start();
  await app.page.locator(".panel").waitFor();
  await app.dropFiles([app.home.write("C:\\large.png", picture)]);
  const [id = ""] = await app.events.next<string[]>("shelf-dropped");

  const calls = await app.page.evaluate<number[]>(TIME_CALLS);
  const echoes = await timeEchoes();
  const spread = (times: number[]) =>
    `${formatMs(median(times))}, ${formatMs(percentile(times, 95))} at the 95th percentile`;
  report({ what: "a call's round trip", figure: spread(calls), baseline: `${spread(echoes)} (a loopback echo)` });

  async function compare(what: string, transfer: () => unknown, plainly: string, plain: () => unknown) {
    const figure = formatMs(median(await timeRuns(TRANSFERS, transfer)));
    report({ what, figure, baseline: `${formatMs(median(await timeRuns(TRANSFERS, plain)))} (${plainly})` });
  }

  const file = app.home.hostPath("C:\\large.png");
  await compare(
    "80 MiB from a file to the page",
    () => app.callWithBytes("picture_bytes", { id }),
    "reading the file",
    () => readFileSync(file),
  );
  const saving = { "x-id": id, "x-what": "copy", "x-kind": "png" };
  await compare(
    "80 MiB from the page to a file",
    () => app.callWithBytes("picture_save", picture, saving),
    "writing the file",
    () => writeFileSync(file, picture, { flush: true }),
  );

  // On some virtual machines the first touch of memory costs far more than the copy into it.
  const copies: Buffer[] = [];
  const copying = await timeRuns(TRANSFERS, () => copies.push(Buffer.from(picture)));
  report({ what: "one copy of 80 MiB into new memory", figure: formatMs(median(copying)) });
} finally {
  await app.close();
  await closeBrowser();
}
