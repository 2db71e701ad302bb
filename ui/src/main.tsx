import "./theme/theme.css";
import { render } from "preact";
import { NO_HOST } from "./bridge/host.ts";
import { createBridge } from "./bridge/index.ts";
import { connectHost } from "./bridge/webview-host.ts";
import { addFeatures } from "./features.ts";
import { blockBrowserHabits } from "./island/browser-habits.ts";
import { IslandView } from "./island/index.ts";
import { IslandStore } from "./store/index.ts";

const host = connectHost();
const store = new IslandStore(createBridge(host), host !== NO_HOST);
addFeatures(store);
render(<IslandView store={store} />, document.getElementById("root") ?? document.body);
store.start();
blockBrowserHabits();

// For trying views out from the console of an ordinary browser.
if (!store.hosted) Object.assign(window, { __brell: store });
