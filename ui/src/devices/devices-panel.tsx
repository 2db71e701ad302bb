import type { Battery, Bluetooth, Device, DeviceKind, Radio, Wifi } from "../bridge/index.ts";
import { percent, spokenDuration, t } from "../texts/index.ts";
import { classes, Heading, Icon, type IconName, Switch } from "../widgets/index.ts";
import { DeviceRow } from "./device-row.tsx";
import type { Devices } from "./devices.tsx";
import type { ComputerFigures } from "./figures.ts";
import { BatteryIcon, isLow, SignalBars } from "./gauges.tsx";
import { DiskMeter, Meter, Meters } from "./meters.tsx";
import "./devices.css";

const MINUTE_MS = 60_000;

const KIND_ICONS: Partial<Record<DeviceKind, IconName>> = {
  headphones: "headphones",
  speaker: "sound",
  mouse: "mouse",
  keyboard: "keyboard",
  phone: "phone",
  gamepad: "gamepad",
  pen: "pen",
  watch: "timer",
  computer: "window",
};

export function DevicesPanel({ model }: { model: Devices }) {
  const { bluetooth, wifi, battery } = model.devices ?? {};
  return (
    <>
      {model.store.slot("devices.phones")}
      {bluetooth && <BluetoothSection model={model} bluetooth={bluetooth} />}
      {wifi && <WifiSection model={model} wifi={wifi} />}
      {model.devices && !bluetooth && !wifi && !battery && <p class="quiet device-none">{t("noRadios")}</p>}
      <FiguresSection model={model.figures} />
      {battery && <BatteryRow battery={battery} />}
    </>
  );
}

function RadioHeading({ model, which, on, count }: { model: Devices; which: Radio; on: boolean; count?: number }) {
  return (
    <div class="device-heading">
      <Heading count={count}>{t(which)}</Heading>
      <Switch tiny label={t(which)} on={on} onChange={(wanted) => model.setRadio(which, wanted)} />
    </div>
  );
}

function BluetoothSection({ model, bluetooth: { on, devices } }: { model: Devices; bluetooth: Bluetooth }) {
  const connected = devices.filter((device) => device.connected).length;
  return (
    <>
      <RadioHeading model={model} which="bluetooth" on={on} count={on ? connected : undefined} />
      {on && devices.length > 0 ? (
        devices.map((device) => <PairedDevice key={device.id} model={model} device={device} />)
      ) : (
        <p class="quiet device-none">{t(on ? "noDevices" : "bluetoothOff")}</p>
      )}
    </>
  );
}

function PairedDevice({ model, device }: { model: Devices; device: Device }) {
  const { connected, battery } = device;
  const busy = model.busy.has(device.id);
  const action = connected ? "turnOff" : "turnOn";
  return (
    <DeviceRow
      icon={<Icon name={KIND_ICONS[device.kind] ?? "bluetooth"} />}
      lit={connected}
      name={device.name}
      note={t(connected ? "connected" : "pairedOnly")}
    >
      {battery !== null && (
        <span class={classes("device-battery num", isLow(battery) && "low")}>
          <BatteryIcon percent={battery} />
          {percent(battery)}
        </span>
      )}
      {device.canConnect && (
        <button type="button" class="pill small" disabled={busy} onClick={() => model.toggleConnection(device)}>
          {t(busy ? "oneMoment" : action)}
        </button>
      )}
    </DeviceRow>
  );
}

function WifiSection({ model, wifi }: { model: Devices; wifi: Wifi }) {
  const network = wifi.on ? wifi.name : "";
  const openNetworks = () => model.store.api.openSettingsPage("ms-settings:network-wifi");
  return (
    <>
      <RadioHeading model={model} which="wifi" on={wifi.on} />
      <DeviceRow
        icon={<SignalBars bars={wifi.on ? wifi.bars : 0} />}
        lit={network !== ""}
        name={network || t(wifi.on ? "notConnectedNow" : "wifiOff")}
        note={network && t(wifi.online ? "online" : "noInternet")}
      >
        <button type="button" class="pill small" onClick={openNetworks}>
          {t("networks")}
        </button>
      </DeviceRow>
    </>
  );
}

function FiguresSection({ model: { figures, computer } }: { model: ComputerFigures }) {
  if (!figures) return null;
  return (
    <>
      <div class="device-heading">
        <Heading>{t("thisComputer")}</Heading>
      </div>
      <Meters>
        <Meter label={t("cpu")} used={figures.cpu} />
        {figures.gpu !== null && <Meter label={t("gpu")} used={figures.gpu} />}
        <Meter label={t("memory")} used={figures.memory} />
        <DiskMeter computer={computer} />
      </Meters>
    </>
  );
}

function BatteryRow({ battery }: { battery: Battery }) {
  return (
    <DeviceRow
      icon={<BatteryIcon percent={battery.percent} charging={battery.charging} />}
      name={`${t("thisComputer")}, ${percent(battery.percent)}`}
      note={powerNote(battery)}
    />
  );
}

function powerNote({ charging, minutesLeft }: Battery): string {
  if (charging) return t("charging");
  return minutesLeft === null ? t("onBattery") : t("batteryLeft", { d: spokenDuration(minutesLeft * MINUTE_MS) });
}
