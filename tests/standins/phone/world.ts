import { Internet, serviceHost } from "../network/internet.ts";
import { PhoneApp } from "./app.ts";
import { MailboxService } from "./mailbox.ts";
import { Phone } from "./phone.ts";
import { PictureStore } from "./picture_store.ts";
import { PushService, pushHost } from "./push.ts";
import { RelayService, relayHost } from "./relay.ts";

/** All that lies between the computer and its phones. `internet.connect(home)` leads a home here. */
export class PhoneWorld {
  readonly mailbox = new MailboxService();
  readonly push = new PushService();
  readonly pictures = new PictureStore();
  readonly relay: RelayService;
  readonly internet: Internet;

  constructor() {
    this.internet = new Internet([serviceHost, pushHost, relayHost]);
    this.internet.serve(this.mailbox.answer);
    this.internet.serve(this.push.answer);
    this.internet.serve(this.pictures.answer);
    this.relay = new RelayService(this.internet);
  }

  newPhone({ name = "Ada's phone", app = false, push = true } = {}): Phone {
    return new Phone(this.mailbox, { name, app, subscription: push ? this.push.subscribe() : null });
  }

  /** Puts a paired phone's app on its line, and waits until it has keys with the computer. */
  openApp(phone: Phone): Promise<PhoneApp> {
    return new PhoneApp(this.relay, phone.secret).open();
  }

  close(): void {
    this.relay.close();
    this.internet.close();
  }
}
