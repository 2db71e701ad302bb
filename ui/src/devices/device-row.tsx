import type { ComponentChildren } from "preact";
import { classes } from "../widgets/index.ts";

interface DeviceRowProps {
  icon: ComponentChildren;
  lit?: boolean;
  name: string;
  note?: string;
  /** What stands at the right. */
  children?: ComponentChildren;
}

/** A row of the devices panel. */
export function DeviceRow({ icon, lit, name, note, children }: DeviceRowProps) {
  return (
    <div class="item tile device-row">
      <span class={classes("mark", lit && "device-lit")}>{icon}</span>
      <span class="device-words">
        <b class="line device-name">{name}</b>
        {note && <span class="line soft">{note}</span>}
      </span>
      {children}
    </div>
  );
}
