import type { ComponentChildren } from "preact";
import { useLayoutEffect, useState } from "preact/hooks";

const QUESTION_MS = 3000;

interface ConfirmButtonProps {
  /** What the button shows until it asks. */
  children: ComponentChildren;
  question: string;
  /** Its classes until it asks. */
  class?: string;
  /** Its name and tooltip, when it shows only an icon. */
  label?: string;
  disabled?: boolean;
  onConfirm(): void;
}

/** A button that asks before it acts. It stays one element throughout, so it keeps the keyboard's focus. */
export function ConfirmButton(props: ConfirmButtonProps) {
  const { children, question, class: resting = "pill small", label, disabled, onConfirm } = props;
  const [asking, setAsking] = useState(false);

  useLayoutEffect(() => {
    if (!asking) return undefined;
    const timer = setTimeout(() => setAsking(false), QUESTION_MS);
    return () => clearTimeout(timer);
  }, [asking]);

  function press(event: MouseEvent) {
    event.stopPropagation();
    setAsking(!asking);
    if (asking) onConfirm();
  }

  const name = asking ? undefined : label;
  return (
    <button
      type="button"
      class={asking ? "pill small red" : resting}
      aria-label={name}
      aria-live="polite"
      title={name}
      disabled={disabled}
      onClick={press}
      onKeyDown={ignoreHeldEnter}
    >
      {asking ? question : children}
    </button>
  );
}

/** A held Enter clicks again and again, and would answer its own question. */
function ignoreHeldEnter(event: KeyboardEvent) {
  if (event.repeat && event.key === "Enter") event.preventDefault();
}
