// The phones' rows in the connect panel, which take the look of its own rows.

import type { ComponentChildren } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import type { May, PhoneView } from "../bridge/index.ts";
import { type TextKey, t } from "../texts/index.ts";
import { ConfirmButton, classes, SettingRow, Switch } from "../widgets/index.ts";
import type { Phones } from "./phones.tsx";

const PERMISSIONS: { flag: keyof May; label: TextKey; note?: TextKey }[] = [
  { flag: "answer", label: "mayAnswer" },
  { flag: "control", label: "mayControl", note: "mayControlNote" },
  { flag: "run", label: "mayRun", note: "mayRunNote" },
  { flag: "tell", label: "mayTell", note: "mayTellNote" },
  { flag: "talk", label: "mayTalk", note: "mayTalkNote" },
  { flag: "notices", label: "mayNotices", note: "mayNoticesNote" },
];

interface PhoneProps {
  phones: Phones;
  phone: PhoneView;
}

export function PhoneRows({ phones }: { phones: Phones }) {
  const { pairState } = phones;
  const note = pairState === "over" ? "phoneOver" : pairState ? "phonePairFailed" : "phoneNote";
  return (
    <>
      {phones.phones.map((phone) => {
        const View = phone.app ? AppPhone : WebPhone;
        return <View key={phone.id} phones={phones} phone={phone} />;
      })}
      <Row name={t("phone")} note={note}>
        <button
          type="button"
          class="pill small main"
          aria-label={`${t("phone")}: ${t("turnOn")}`}
          onClick={() => phones.startPairing()}
        >
          {t("turnOn")}
        </button>
      </Row>
    </>
  );
}

function Row(props: { name: string; connected?: boolean; note: TextKey; children: ComponentChildren }) {
  return (
    <div class="item connect-row phone-row">
      <div class="connect-words">
        <span class="connect-name">
          <b title={props.name}>{props.name}</b>
          {props.connected && <span class="count green">{t("connected")}</span>}
        </span>
        <span class="note">{t(props.note)}</span>
      </div>
      {props.children}
    </div>
  );
}

function AppPhone({ phones, phone }: PhoneProps) {
  const open = phones.phoneOpen === phone.id;
  const element = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (open) element.current?.scrollIntoView({ block: "nearest" });
  }, [open]);
  return (
    <div ref={element} class={classes("phone-app", open && "is-open")}>
      <Row name={phone.name} connected note={phones.here.has(phone.id) ? "appOpen" : "appNote"}>
        <button type="button" class="pill small" aria-expanded={open} onClick={() => phones.openPhone(phone.id)}>
          {t("appMay")}
        </button>
        <ConfirmButton question={t("sureRemove")} onConfirm={() => phones.store.api.phoneRemove(phone.id)}>
          {t("turnOff")}
        </ConfirmButton>
      </Row>
      {open && <Permissions phones={phones} phone={phone} />}
    </div>
  );
}

function Permissions({ phones, phone }: PhoneProps) {
  return (
    <div class="phone-permissions">
      {PERMISSIONS.map(({ flag, label, note }) => {
        const noteIsMoot = flag === "notices" && phones.store.settings.notices;
        return (
          <SettingRow key={flag} label={t(label)} note={note && !noteIsMoot && t(note)}>
            <Switch
              tiny
              label={t(label)}
              on={phone.may[flag] === true}
              onChange={(on) => phones.setMay(phone.id, { [flag]: on })}
            />
          </SettingRow>
        );
      })}
    </div>
  );
}

function WebPhone({ phones, phone }: PhoneProps) {
  const [tried, setTried] = useState<TextKey>("phoneTry");
  const send = async () => setTried((await phones.tryPhone(phone.id)) ? "phoneSent" : "phoneNotSent");
  return (
    <Row name={phone.name} connected={!phone.quiet} note={phone.quiet ? "phoneQuiet" : "phoneNote"}>
      <button type="button" class="pill small" aria-live="polite" onClick={send}>
        {t(tried)}
      </button>
      <button type="button" class="pill small" onClick={() => phones.store.api.phoneRemove(phone.id)}>
        {t("turnOff")}
      </button>
    </Row>
  );
}
