import { useLayoutEffect, useRef } from "preact/hooks";
import type { IslandStore } from "../store/index.ts";
import { t } from "../texts/index.ts";
import { classes, Heading } from "../widgets/index.ts";
import type { Connections, Proposal } from "./connections.tsx";
import { installs, type Row } from "./rows.ts";
import "./connect.css";

interface PanelProps {
  store: IslandStore;
  connections: Connections;
}

export function ConnectPanel({ store, connections }: PanelProps) {
  const pairing = store.slot("connect.pairing");
  if (pairing) return <>{pairing}</>;
  if (connections.proposal) return <PreviewView connections={connections} proposal={connections.proposal} />;
  return connections.claude.length > 0 ? <ListView store={store} connections={connections} /> : null;
}

function ListView({ store, connections }: PanelProps) {
  const { claude, agents, error } = connections;
  const rowView = (row: Row) => <RowView key={row.id} row={row} onClick={() => connections.preview(row)} />;
  const outdated = [...claude, ...agents].some((row) => row.outdated);
  return (
    <section class="connect-list">
      <p class="note connect-intro">{t(outdated ? "outdatedIntro" : "connectIntro")}</p>
      {error ? <Failure text={error} /> : null}
      {claude.map(rowView)}
      {store.slot("connect.phones")}
      {agents.map(rowView)}
    </section>
  );
}

function RowView({ row, onClick }: { row: Row; onClick(): void }) {
  const action = t(row.outdated ? "update" : row.on ? "turnOff" : "turnOn");
  return (
    <div class="item connect-row">
      <div class="connect-words">
        <span class="connect-name" title={t(row.on ? "connected" : "notConnected")}>
          <b>{row.name}</b>
          {row.on && <span class="count green">{t("connected")}</span>}
        </span>
        <span class="note">{row.note}</span>
      </div>
      <button
        type="button"
        class={classes("pill small", installs(row) && "main")}
        aria-label={`${row.name}: ${action}`}
        onClick={onClick}
      >
        {action}
      </button>
    </div>
  );
}

function PreviewView({ connections, proposal }: { connections: Connections; proposal: Proposal }) {
  const { diff, backup } = proposal.preview;
  // This button appears where a row's button was: the second half of a double click must not write an unseen change.
  const write = (click: MouseEvent) => {
    if (click.detail <= 1) void connections.write();
  };
  return (
    <section class="connect-preview">
      <Heading>{`${proposal.row.name}: ${t("willChange")}`}</Heading>
      {diff.trim() ? <Diff diff={diff} /> : <p class="quiet">{t("nothingToChange")}</p>}
      {backup.trim() ? <p class="note">{t("backup")}</p> : null}
      {connections.error ? <Failure text={connections.error} /> : null}
      <div class="connect-buttons">
        <button type="button" class="pill grow" disabled={connections.writing} onClick={() => connections.cancel()}>
          {t("cancel")}
        </button>
        <button type="button" class="pill main grow" onClick={write}>
          {t("write")}
        </button>
      </div>
    </section>
  );
}

/** Each line of the diff ends with a line feed, which starts no other line. */
function Diff({ diff }: { diff: string }) {
  return (
    <pre class="subject mono change connect-diff">
      {diff
        .replace(/\n$/, "")
        .split("\n")
        .map((line) => (
          <div class={classes(line.startsWith("+") && "add", line.startsWith("-") && "del")}>{line || " "}</div>
        ))}
    </pre>
  );
}

/** The button that failed may lie far below the place of its error. */
function Failure({ text }: { text: string }) {
  const element = useRef<HTMLParagraphElement>(null);
  useLayoutEffect(() => void element.current?.scrollIntoView({ block: "nearest" }), [text]);
  return (
    <p ref={element} class="error" role="alert">
      {text}
    </p>
  );
}
