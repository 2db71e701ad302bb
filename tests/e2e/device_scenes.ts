// A laptop for the Windows Runtime stand-in: a headset that Windows knows by three records, a mouse and a speaker.

export const HEADSET = "0a1b2c3d-0001-0002-8003-00000000000a";
export const MOUSE = "C0FFEE001122";
export const SPEAKER = "0a1b2c3d-0001-0002-8003-00000000000b";

export const [WIFI, BLUETOOTH] = [1, 3];
export const [ON, OFF] = [1, 2];
export const [ALLOWED, DENIED] = [1, 2];
export const [ACTIVE, UNPLUGGED] = [1, 8];

function record(Id: unknown, Name: string, properties: Record<string, object | null>) {
  const named = Object.entries(properties).map(([key, value]) => [`System.Devices.Aep.${key}`, value]);
  return { Id, Name, Properties: Object.fromEntries(named) };
}

const connected = { IsPaired: { Boolean: true }, IsConnected: { Boolean: true } };
const audio = (minor: number) => ({ "Bluetooth.Cod.Major": { UInt16: 4 }, "Bluetooth.Cod.Minor": { UInt8: minor } });
const filter = (node: string) => `{2}.\\\\?\\${node}#{6994ad04-93ef-11d0-a3cc-00a0c9223196}\\wave`;

function endpoint(Id: string, State: number, node: string) {
  return { Id, State, DeviceTopology: { Connector: { DeviceIdConnectedTo: filter(node) } } };
}

const batteryService = (ReadValue: object) => ({
  ConnectionStatus: 1,
  GetGattServices: { Services: [{ GetCharacteristics: { Characteristics: [{ ReadValue }] } }] },
});

export const laptop = ({ headsetLevel = 80, speakerState = UNPLUGGED } = {}) => ({
  Radio: {
    RequestAccess: ALLOWED,
    GetRadios: [
      { Kind: BLUETOOTH, State: ON, SetState: ALLOWED },
      { Kind: WIFI, State: ON, SetState: ALLOWED },
    ],
  },
  DevicePicker: {},
  BluetoothDevice: { PairedSelector: "classic" },
  BluetoothLEDevice: { PairedSelector: "le", mouse: batteryService({ $delay: 50, $value: { Value: [15] } }) },
  DeviceInformation: {
    classic: [
      record("speaker", "Kitchen", { ContainerId: { Guid: SPEAKER }, IsConnected: null, ...audio(5) }),
      record("stereo", "Aria Buds", { ContainerId: { Guid: HEADSET }, ...connected, ...audio(6) }),
      record("calls", "Aria Buds Hands-Free AG", { ContainerId: { Guid: HEADSET }, ...connected }),
      record("stranger", "Not paired", {
        DeviceAddress: { String: "11:22:33:44:55:66" },
        IsPaired: { Boolean: false },
      }),
      record({ $refuse: true }, "No id", { DeviceAddress: { String: "11:22:33:44:55:77" } }),
      null,
    ],
    le: [
      record("control", "LE-Aria Buds", { DeviceAddress: { String: "a4:c1:38:0d:ee:ff" }, ...connected }),
      record("mouse", "Glide 3", {
        ContainerId: { Guid: "00000000-0000-0000-ffff-ffffffffffff" },
        DeviceAddress: { String: "c0:ff:ee:00:11:22" },
        "Bluetooth.Le.Appearance": { Int32: 0x3c2 },
        ...connected,
      }),
    ],
  },
  GattServiceUuids: { Battery: "0000180F-0000-1000-8000-00805F9B34FB" },
  GattCharacteristicUuids: { BatteryLevel: "00002A19-0000-1000-8000-00805F9B34FB" },
  DataReader: {},
  ConnectionProfileFilter: {},
  NetworkInformation: {
    FindConnectionProfiles: [
      {
        ProfileName: "Home 2",
        WlanConnectionProfileDetails: { GetConnectedSsid: "Home" },
        GetSignalBars: 3,
        GetNetworkConnectivityLevel: 3,
      },
    ],
  },
  DeviceNodes: [
    { Id: "USB\\ROOT_HUB30\\1" },
    { Id: "BTHENUM\\CALLS\\1", ContainerId: HEADSET, Battery: headsetLevel },
    { Id: "BTHENUM\\SPEAKER\\1", ContainerId: SPEAKER },
    { Id: "SWD\\MMDEVAPI\\dock", ContainerId: SPEAKER },
    { Id: "SWD\\MMDEVAPI\\ears", ContainerId: HEADSET },
  ],
  MMDeviceEnumerator: {
    Endpoints: [
      { Id: "no topology", State: ACTIVE },
      endpoint("dock", ACTIVE, "usb#speaker#1"),
      endpoint("out", speakerState, "bthenum#speaker#1"),
      endpoint("in", UNPLUGGED, "bthenum#speaker#1"),
      endpoint("ears", ACTIVE, "bthenum#stereo#1"),
    ],
    Devices: [
      { Id: filter("bthenum#speaker#1"), KsControl: {} },
      { Id: filter("bthenum#stereo#1"), KsControl: { KsProperty: { $refuse: true } } },
    ],
  },
  GpuEngines: [
    { Name: "pid_1_luid_0x0_0xD1A7_phys_0_eng_0_engtype_3D", Value: 20 },
    { Name: "pid_2_luid_0x0_0xD1A7_phys_0_eng_0_engtype_3D", Value: 17.5, Status: 1 },
    { Name: "pid_3_luid_0x0_0xD1A7_phys_0_eng_0_engtype_3D", Value: 50, Status: 0xc0000bba },
    { Name: "pid_1_luid_0x0_0xD1A7_phys_0_eng_3_engtype_Copy", Value: 30 },
  ],
});
