export { DeviceRow } from "./device-row.tsx";
export { Devices } from "./devices.tsx";
export { ComputerFigures } from "./figures.ts";
export { DiskMeter, Meter, Meters } from "./meters.tsx";
