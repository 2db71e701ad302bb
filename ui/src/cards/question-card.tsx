import { useState } from "preact/hooks";
import { t } from "../texts/index.ts";
import type { CardProps } from "./approval-card.tsx";
import { OpenWindowButton, onFirstClick } from "./buttons.tsx";
import { useFirstAnswer, useKeysWait } from "./keyboard.ts";

type Answer = string | string[];

/** Asks the request's questions one after the other, and sends all the answers with the last. */
export function QuestionCard(card: CardProps) {
  const { approvals, request } = card;
  const [given, setGiven] = useState<[question: string, answer: Answer][]>([]);
  const [ticked, setTicked] = useState<string[]>([]);
  const options = useFirstAnswer<HTMLDivElement>(approvals.ready, given.length);
  const keys = useKeysWait(given.length);
  const current = request.questions[given.length];
  if (!current) return null;
  const isLast = given.length === request.questions.length - 1;

  const moveOn = (answer: Answer) => {
    const answers: typeof given = [...given, [current.question, answer]];
    if (isLast) return approvals.reply(request.id, Object.fromEntries(answers));
    setGiven(answers);
    setTicked([]);
  };
  const toggle = (label: string) =>
    setTicked(ticked.includes(label) ? ticked.filter((other) => other !== label) : [...ticked, label]);

  return (
    <>
      <div key={given.length} ref={options} class="card-question">
        <h2>{current.question}</h2>
        {current.options.map(({ label, description }, index) => (
          <button
            key={index}
            type="button"
            class="card-option"
            aria-pressed={current.multiSelect ? ticked.includes(label) : undefined}
            disabled={!approvals.ready}
            // Not `disabled`: the option keeps the keyboard while its keys wait.
            aria-disabled={keys.waiting || undefined}
            onClick={keys.onAnswer(current.multiSelect ? () => toggle(label) : onFirstClick(() => moveOn(label)))}
          >
            <b>{label}</b>
            {description && <span class="card-description">{description}</span>}
          </button>
        ))}
      </div>
      <div class="card-buttons">
        <OpenWindowButton {...card} />
        {current.multiSelect && (
          <button
            type="button"
            class="pill main grow"
            disabled={!approvals.ready || ticked.length === 0}
            onClick={() => moveOn(ticked)}
          >
            {t(isLast ? "send" : "next")}
          </button>
        )}
      </div>
    </>
  );
}
