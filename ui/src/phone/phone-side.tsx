import type { Clips } from "../clips/index.ts";
import type { Devices } from "../devices/index.ts";
import type { PictureEditor } from "../picture/index.ts";
import type { Shelf } from "../shelf/index.ts";
import { t } from "../texts/index.ts";
import { IconButton } from "../widgets/index.ts";
import { Apps } from "./apps/apps.ts";
import { appAsked } from "./apps/asks.ts";
import { FileLine } from "./files/file-line.ts";
import { LineRow } from "./files/line-row.tsx";
import type { Models } from "./models.ts";
import { About } from "./overview.ts";
import { ShareTool } from "./share/share-tool.tsx";
import { LiveStatus } from "./telling/live-status.ts";
import { PhoneNews } from "./telling/phone-news.ts";
import { RequestTeller } from "./telling/request-teller.ts";

/** The panels that have a place for phones. */
interface Panels {
  clips: Clips;
  shelf: Shelf;
  editor: PictureEditor;
  devices: Devices;
}

/** All that the page does for paired phones: what it tells them, what it does at their word, and what it sends them. */
export class PhoneSide {
  private readonly phoneFiles: FileLine;

  constructor(
    private readonly models: Models,
    private readonly panels: Panels,
  ) {
    const { store, phones } = models;
    const about = new About(store.api);
    const phoneFiles = new FileLine(store, phones, () => panels.shelf.listShelf());
    const reach = { ...models, apps: new Apps(models, about), phoneFiles };
    this.phoneFiles = phoneFiles;
    new RequestTeller(models);
    new PhoneNews(models);
    new LiveStatus(models, about);

    store.register({
      events: { "remote-asked": ({ phone, what }) => appAsked(reach, phone, what) },
      slots: {
        "devices.phones": () =>
          phones.phones.map((phone) => <LineRow key={phone.id} line={phoneFiles} phone={phone} />),
        "shelf.phone": () => this.shelfButton(),
        "picture.share": () => this.shareTool(),
      },
    });
    panels.devices.lingers = () => phoneFiles.state === "waiting";
    panels.clips.phone = () => {
      const [first] = phones.phones;
      return first ? { name: first.name, send: (clip) => this.sendTextToPhone(first.id, clip) } : null;
    };
  }

  private sendToPhone(phone: string, ids: string[], texts: string[] = []): void {
    this.models.store.openPanel("devices");
    this.phoneFiles.open(phone, ids, texts);
  }

  private async sendTextToPhone(phone: string, clip: string): Promise<void> {
    const text = await this.models.store.api.clipText(clip);
    if (text) this.sendToPhone(phone, [], [text]);
  }

  private shelfButton() {
    const [first] = this.models.phones.phones;
    if (!first) return null;
    const ids = this.panels.shelf.chosen.map(({ id }) => id);
    const label = t("sendToPhone", { v: first.name });
    return <IconButton icon="phone" label={label} onClick={() => this.sendToPhone(first.id, ids)} />;
  }

  private shareTool() {
    const { sitting } = this.panels.editor;
    if (!sitting) return null;
    const { phones } = this.models.phones;
    return <ShareTool sitting={sitting} phones={phones} onSend={({ id }) => this.sendToPhone(id, [sitting.id])} />;
  }
}
