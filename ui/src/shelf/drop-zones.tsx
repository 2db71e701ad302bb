import { agentInfo } from "../sessions/index.ts";
import { t } from "../texts/index.ts";
import { classes, Icon } from "../widgets/index.ts";
import type { Shelf } from "./shelf.tsx";

/** Where dragged files can go: onto the shelf, or through it into a session's prompt. */
export function ShelfDropZones({ shelf }: { shelf: Shelf }) {
  const { dropOn } = shelf.drops;
  const sessions = shelf.recentSessions;
  return (
    <div class="shelf-zones">
      <div class={classes("shelf-zone", dropOn === "" && "lit")}>
        <Icon name="shelf" size={34} />
        <b>{t("dropOnShelf")}</b>
        <span class="note">{t("dropOnShelfNote")}</span>
      </div>
      {sessions.length > 0 && (
        <div class="shelf-session-zones">
          {sessions.map(({ key, agent, project }) => (
            <div key={key} class={classes("shelf-zone", dropOn === key && "lit")} data-session={key}>
              <span class="mark" aria-hidden="true">
                {agentInfo(agent).mark}
              </span>
              <span>
                <b class="line">{project}</b>
                <span class="line note">{t("toAgent")}</span>
              </span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
