import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { t } from "../texts/index.ts";
import { classes, Icon } from "../widgets/index.ts";
import type { CardProps } from "./approval-card.tsx";

const HOLD_MS = 1200;

/** For a button that takes the place of the one just clicked: the second half of a double click is no answer. */
export const onFirstClick = (action: () => void) => (event: MouseEvent) => {
  if (!(event.detail > 1)) action();
};

/** Acts only when the primary button stays down on it. A click or a key does nothing, so no habit can set it off. */
export function HoldButton({ disabled, onHeld }: { disabled: boolean; onHeld(): void }) {
  const [pressed, setPressed] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  const stopTimer = () => clearTimeout(timer.current);
  useLayoutEffect(() => stopTimer, []);

  const release = () => {
    stopTimer();
    setPressed(false);
  };
  const press = ({ button, currentTarget, pointerId }: PointerEvent) => {
    if (disabled || button !== 0) return;
    // A touch is captured by what it lands on, and sliding off would then go unnoticed.
    const element = currentTarget as HTMLElement;
    if (element.hasPointerCapture(pointerId)) element.releasePointerCapture(pointerId);
    stopTimer();
    timer.current = setTimeout(onHeld, HOLD_MS);
    setPressed(true);
  };

  return (
    <button
      type="button"
      class={classes("pill red card-hold", pressed && "pressed")}
      style={{ "--hold-time": `${HOLD_MS}ms` }}
      disabled={disabled}
      onPointerDown={press}
      onPointerUp={release}
      onPointerLeave={release}
      onPointerCancel={release}
    >
      {t("hold")}
    </button>
  );
}

export function OpenWindowButton({ approvals: { sessions }, request, class: look }: CardProps & { class?: string }) {
  return (
    <button
      type="button"
      class={classes("pill", look)}
      onClick={() => sessions.openWindow(sessions.sessionOf(request))}
    >
      <Icon name="window" />
      {t("terminal")}
    </button>
  );
}
