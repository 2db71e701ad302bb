import { useLayoutEffect, useRef, useState } from "preact/hooks";

/** A card comes up unasked, under a pointer or a hand that was about to do something else. */
export const ARMING_MS = 500;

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

/**
 * Holds back what a key does to the answers of a `step` after the first, for as long as a new card's buttons wait: the
 * keyboard goes on to the next question at once, where a second press meant for the last one would answer it unseen.
 * Clicks are left as they are: a second click soon after the first is known by its count (`onFirstClick`).
 *
 * The wait is a timer of the card's own, as its arming is, not a reading of the wall clock, which a time sync after a
 * resume may set back or forward meanwhile. While `waiting` the answers look as a new card's do, and the timer's end
 * redraws them ready.
 */
export function useKeysWait(step: number) {
  const [waited, setWaited] = useState(0);
  useLayoutEffect(() => {
    if (step === 0) return;
    const timer = setTimeout(() => setWaited(step), ARMING_MS);
    return () => clearTimeout(timer);
  }, [step]);
  const waiting = step !== waited;
  // A key clicks the button that has the keyboard, with no count of clicks.
  const onAnswer = (action: (event: MouseEvent) => void) => (event: MouseEvent) => {
    if (!waiting || event.detail > 0) action(event);
  };
  return { waiting, onAnswer };
}
