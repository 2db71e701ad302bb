import { useEffect, useState } from "preact/hooks";
import type { LinkView, PhoneView } from "../../bridge/index.ts";
import type { Sitting } from "../../picture/index.ts";
import { daysLeft, type TextKey, t } from "../../texts/index.ts";
import { Heading, Icon } from "../../widgets/index.ts";
import "./share.css";

const REFUSALS = new Map<unknown, TextKey>([
  ["size", "shareTooBig"],
  ["many", "shareTooMany"],
]);

interface ShareToolProps {
  sitting: Sitting;
  phones: PhoneView[];
  onSend(phone: PhoneView): void;
}

/** The picture editor's ways to pass a picture on, and every link of this computer that still works. */
export function ShareTool({ sitting, phones, onSend }: ShareToolProps) {
  const { api } = sitting.store;
  const [links, setLinks] = useState<LinkView[]>([]);
  const [busy, setBusy] = useState(false);
  const listLinks = async () => setLinks((await api.shareList()) ?? []);
  useEffect(() => void listLinks(), []);

  async function make() {
    setBusy(true);
    sitting.say(t("shareMaking"));
    try {
      await api.shareMake(sitting.id);
      sitting.say(t("shareMade"));
    } catch (error) {
      sitting.say(t(REFUSALS.get(error) ?? "shareFailed"));
    }
    setBusy(false);
    await listLinks();
  }

  async function copy(id: string) {
    sitting.say(t((await api.shareCopy(id)) ? "shareCopied" : "shelfFailed"));
  }

  async function takeDown(id: string) {
    sitting.say(t((await api.shareDelete(id)) ? "shareGone" : "shareFailed"));
    await listLinks();
  }

  return (
    <div class="share-tool">
      <div class="share-ways">
        <button type="button" class="pill main" disabled={busy} onClick={make}>
          <Icon name="link" />
          <span>{t("getLink")}</span>
        </button>
        {phones.map((phone) => (
          <button key={phone.id} type="button" class="pill" onClick={() => onSend(phone)}>
            <Icon name="phone" />
            <span>{t("sendToPhone", { v: phone.name })}</span>
          </button>
        ))}
      </div>
      <p class="note">{t("shareNote")}</p>
      {links.length > 0 && <Heading count={links.length}>{t("sharedLinks")}</Heading>}
      <div class="share-links">
        {links.map((link) => (
          <LinkRow key={link.id} link={link} onCopy={() => copy(link.id)} onTakeDown={() => takeDown(link.id)} />
        ))}
      </div>
    </div>
  );
}

function LinkRow({ link, onCopy, onTakeDown }: { link: LinkView; onCopy(): void; onTakeDown(): void }) {
  return (
    <div class="item tile share-link">
      <span class="share-words">
        <b class="line">{link.name}</b>
        <span class="line soft">{daysLeft(link.ends, Date.now())}</span>
      </span>
      <button type="button" class="pill small" onClick={onCopy}>
        {t("copyFiles")}
      </button>
      <button type="button" class="pill small red" onClick={onTakeDown}>
        {t("deleteLink")}
      </button>
    </div>
  );
}
