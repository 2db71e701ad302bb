import { Internet, serviceHost } from "../network/internet.ts";
import { MailboxService } from "./mailbox.ts";
import { Phone } from "./phone.ts";
import { PushService, pushHost } from "./push.ts";

/** All that lies between the computer and its phones. `internet.connect(home)` leads a home here. */
export class PhoneWorld {
  readonly mailbox = new MailboxService();
  readonly push = new PushService();
  readonly internet: Internet;

  constructor(moreHosts: string[] = []) {
    this.internet = new Internet([serviceHost, pushHost, ...moreHosts]);
    this.internet.serve(this.mailbox.answer);
    this.internet.serve(this.push.answer);
  }

  newPhone({ name = "Ada's phone", app = false, push = true } = {}): Phone {
    return new Phone(this.mailbox, { name, app, subscription: push ? this.push.subscribe() : null });
  }

  close(): void {
    this.internet.close();
  }
}
