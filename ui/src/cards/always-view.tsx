import { type AlwaysRule, revealUnseen } from "../sessions/index.ts";
import { t } from "../texts/index.ts";
import type { CardProps } from "./approval-card.tsx";
import { onFirstClick } from "./buttons.tsx";
import { useFirstAnswer } from "./keyboard.ts";

const DESTINATIONS = ["localSettings", "projectSettings", "userSettings", "session"] as const;

/** Shows the rules that "always" would add, and where, before it adds them. */
export function AlwaysView({ approvals, request, rule, onBack }: CardProps & { rule: AlwaysRule; onBack(): void }) {
  const where = DESTINATIONS.find((destination) => destination === rule.destination);
  const row = useFirstAnswer<HTMLDivElement>(approvals.ready);
  return (
    <>
      <div class="card-box card-text mono">{revealUnseen(rule.rules.join("\n"))}</div>
      {where && <p class="note">{t("ruleGoesTo", { where: t(where) })}</p>}
      <div ref={row} class="card-buttons">
        <button type="button" class="pill" onClick={onBack}>
          {t("back")}
        </button>
        <button
          type="button"
          class="pill main grow"
          disabled={!approvals.ready}
          onClick={onFirstClick(() => approvals.always(request.id))}
        >
          {t("saveRule")}
        </button>
      </div>
    </>
  );
}
