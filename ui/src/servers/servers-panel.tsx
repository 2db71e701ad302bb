import { useLayoutEffect } from "preact/hooks";
import type { Computer, ServerEntry } from "../bridge/index.ts";
import { DiskMeter, Meter, Meters } from "../devices/index.ts";
import { byteSize, spokenDuration, t } from "../texts/index.ts";
import { ConfirmButton, classes, Heading, Icon } from "../widgets/index.ts";
import { SavedCommands } from "./saved-commands.tsx";
import type { Servers } from "./servers.tsx";
import "./servers.css";

export function ServersPanel({ model }: { model: Servers }) {
  const { servers, figures } = model;
  useEscape(model);
  return (
    <>
      <section class="servers-section">
        <Heading count={servers?.length ?? 0}>{t("runningServers")}</Heading>
        {servers?.length === 0 && <p class="note">{t("noServers")}</p>}
        <ul>
          {servers?.map((server) => (
            <ServerRow key={server.id} model={model} server={server} />
          ))}
        </ul>
      </section>
      <SavedCommands model={model} />
      {figures.computer && <ComputerMeters computer={figures.computer} />}
    </>
  );
}

/** For someone without a pointer, Escape leaves the form and then the panel. */
function useEscape(model: Servers): void {
  useLayoutEffect(() => {
    function leave(event: KeyboardEvent) {
      if (event.key !== "Escape" || event.isComposing || !model.byKeyboard) return;
      event.preventDefault();
      if (model.form) model.closeForm();
      else model.store.close();
    }
    // Captured, so that a text field does not give the keyboard away first.
    document.addEventListener("keydown", leave, true);
    return () => document.removeEventListener("keydown", leave, true);
  }, [model]);
}

function details({ name, since, memory }: ServerEntry): string {
  const age = since > 0 && spokenDuration(Math.max(0, Date.now() - since));
  return [name, age, memory > 0 && byteSize(memory)].filter(Boolean).join(", ");
}

function ServerRow({ model, server }: { model: Servers; server: ServerEntry }) {
  const stop = model.stops.get(server.id);
  const address = `localhost:${server.port}`;
  return (
    <li class={classes("servers-row", stop === "stopping" && "stopping", stop === "stopFailed" && "failed")}>
      <button
        type="button"
        class="item servers-open"
        title={t("openInBrowser")}
        onClick={() => model.store.api.openUrl(`http://${address}`)}
      >
        <span class="mark servers-live" />
        <span class="servers-words">
          <b class="line num">{address}</b>
          <span class="line soft num">{stop ? t(stop) : details(server)}</span>
        </span>
      </button>
      <ConfirmButton
        class="icon"
        label={t("stopServer")}
        question={t("sureStop")}
        disabled={stop === "stopping"}
        onConfirm={() => model.stopServer(server.id)}
      >
        <Icon name="stop" class="solid" />
      </ConfirmButton>
    </li>
  );
}

function ComputerMeters({ computer }: { computer: Computer }) {
  const { cpu, memoryUsed, memoryTotal } = computer;
  return (
    <div class="servers-meters">
      <Meters>
        <Meter label={t("cpu")} used={cpu} />
        <Meter
          label={t("memory")}
          used={(memoryUsed / memoryTotal) * 100}
          text={t("ofTotal", { a: byteSize(memoryUsed), b: byteSize(memoryTotal) })}
        />
        <DiskMeter computer={computer} />
      </Meters>
    </div>
  );
}
