import { useLayoutEffect, useRef } from "preact/hooks";

/** No control has the keyboard: the one that had it went with the answer, the question or the view it belonged to. */
const keyboardLost = () => !document.activeElement || document.activeElement === document.body;

/**
 * Gives the keyboard to the first enabled button in the element once the card takes answers, and again at each new
 * `step`, so that Tab and Enter go on from the card rather than from the top of the page. A control that the user has
 * chosen meanwhile keeps it.
 */
export function useFirstAnswer<T extends HTMLElement>(ready: boolean, step?: unknown) {
  const box = useRef<T>(null);
  useLayoutEffect(() => {
    if (!ready || !keyboardLost()) return;
    const buttons = box.current?.querySelectorAll("button") ?? [];
    [...buttons].find((button) => !button.disabled)?.focus();
  }, [ready, step]);
  return box;
}

/**
 * Enter acts on a button each time the key repeats, and the keyboard moves on to the next answer at once: a key held
 * a little long would answer that too, unseen.
 */
export function ignoreRepeatedEnter(event: KeyboardEvent): void {
  if (event.repeat && event.key === "Enter") event.preventDefault();
}
