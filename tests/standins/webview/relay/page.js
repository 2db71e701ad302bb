// Runs in the browser before the page's own script, and gives it what the real web view would.
// The relay puts `START`, the view and the stored items, in front of it.
/* global START */

const token = new URL(document.currentScript.src).searchParams.get("token");
const socket = new WebSocket(`ws://${location.host}/.standin/socket?token=${token}`);
const unsent = [];

function send(message) {
  const text = JSON.stringify(message);
  if (socket.readyState === WebSocket.CONNECTING) unsent.push(text);
  else if (socket.readyState === WebSocket.OPEN) socket.send(text);
}

socket.addEventListener("open", () => {
  for (const text of unsent.splice(0)) socket.send(text);
});
addEventListener("load", () => send({ kind: "loaded" }));

// Messages

const realPaths = new WeakMap();

async function pathOf(file) {
  if (realPaths.has(file)) return realPaths.get(file);
  const query = new URLSearchParams({ token, name: file.name });
  return (await fetch(`/.standin/upload?${query}`, { method: "POST", body: file })).text();
}

const webview = Object.assign(new EventTarget(), {
  postMessage(message) {
    send({ kind: "message", json: JSON.stringify(message), paths: [] });
  },
  postMessageWithAdditionalObjects(message, files) {
    const json = JSON.stringify(message);
    Promise.all(Array.from(files, pathOf)).then((paths) => send({ kind: "message", json, paths }));
  },
});
window.chrome ??= {};
window.chrome.webview = webview;

async function dropFiles({ paths, at }) {
  const dataTransfer = new DataTransfer();
  for (const path of paths) {
    const file = new File([], path.split(/[\\/]/).pop());
    realPaths.set(file, path);
    dataTransfer.items.add(file);
  }
  const { x, y } = at ?? { x: innerWidth / 2, y: 2 };
  for (const type of ["dragenter", "dragover", "drop"]) {
    const target = document.elementFromPoint(x, y) ?? document.body;
    target.dispatchEvent(
      new DragEvent(type, { dataTransfer, clientX: x, clientY: y, bubbles: true, cancelable: true }),
    );
    await new Promise(requestAnimationFrame);
  }
  send({ kind: "dropped" });
}

// Size and zoom

let view = START.view;
Object.defineProperty(window, "devicePixelRatio", { get: () => view.devicePixelRatio });

function fitAppWindow() {
  if (!matchMedia("(display-mode: standalone)").matches) return;
  resizeBy(view.width - innerWidth, view.height - innerHeight);
}
addEventListener("load", fitAppWindow);

// The pointer

for (const type of ["pointermove", "pointerdown", "pointerup", "dragover", "drop"]) {
  const follow = ({ clientX: x, clientY: y, buttons }) =>
    send({ kind: "pointer", x, y, buttons: type === "dragover" ? 1 : buttons });
  addEventListener(type, follow, { capture: true, passive: true });
}
document.documentElement.addEventListener("pointerleave", () => send({ kind: "pointer-left" }));

// Leaving the page. The browser cannot wait for the program's word, so it stays, and the relay checks the answer.

navigation.addEventListener("navigate", (event) => {
  const uri = event.destination.url;
  if (new URL(uri).origin === location.origin) return;
  event.preventDefault();
  send({ kind: "navigation-starting", uri });
});
window.open = (uri) => {
  send({ kind: "new-window", uri: String(uri) });
  return null;
};

// Local storage. After a reload the tab's own copy is the newer one.

if (!sessionStorage.getItem(token)) {
  for (const [key, value] of Object.entries(START.storage)) localStorage.setItem(key, value);
  sessionStorage.setItem(token, "restored");
}
for (const method of ["setItem", "removeItem", "clear"]) {
  const original = Storage.prototype[method];
  Storage.prototype[method] = function (...parameters) {
    original.apply(this, parameters);
    if (this === localStorage) send({ kind: "storage", items: { ...localStorage } });
  };
}

// What the relay sends

const handlers = {
  post: ({ json }) => webview.dispatchEvent(new MessageEvent("message", { data: JSON.parse(json) })),
  reload: () => location.reload(),
  drop: dropFiles,
  view(message) {
    view = message.view;
    fitAppWindow();
    dispatchEvent(new Event("resize"));
  },
};
socket.addEventListener("message", ({ data }) => {
  const message = JSON.parse(data);
  handlers[message.kind](message);
});
