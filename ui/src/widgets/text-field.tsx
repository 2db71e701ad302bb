import type { InputHTMLAttributes, Ref, TargetedKeyboardEvent } from "preact";
import { classes } from "./classes.ts";

/** Takes the keyboard for the island's window and gives it back. */
export interface Typing {
  type(on: boolean): void;
}

type Passed = Pick<
  InputHTMLAttributes,
  "placeholder" | "maxLength" | "inputMode" | "disabled" | "onBlur" | "aria-controls" | "aria-activedescendant"
>;

interface TextFieldProps extends Passed {
  typing: Typing;
  label: string;
  value: string;
  wrong?: boolean;
  /** Without the field's look, for an input inside a larger box that has it. */
  bare?: boolean;
  class?: string;
  inputRef?: Ref<HTMLInputElement>;
  onInput(text: string): void;
  onEnter?(): void;
  /** Sees each key first. Preventing the default gives Enter or Escape a meaning of the caller's own. */
  onKeyDown?(event: TargetedKeyboardEvent<HTMLInputElement>): void;
}

/** One line of text. Pressing or focusing it starts typing, and Escape ends it. */
export function TextField(props: TextFieldProps) {
  const { typing, label, wrong, bare, class: extra, inputRef, onInput, onEnter, onKeyDown, ...input } = props;

  function handleKey(event: TargetedKeyboardEvent<HTMLInputElement>) {
    // While an input method composes, Enter and Escape are its own.
    if (event.isComposing) return;
    onKeyDown?.(event);
    if (event.defaultPrevented) return;
    if (event.key === "Escape") {
      event.currentTarget.blur();
      typing.type(false);
    } else if (event.key === "Enter" && onEnter) {
      event.preventDefault();
      onEnter();
    }
  }

  return (
    <input
      {...input}
      ref={inputRef}
      type="text"
      class={classes(bare ? "bare-field" : "field", wrong && "wrong", extra)}
      aria-label={label}
      aria-invalid={wrong}
      autocomplete="off"
      spellcheck={false}
      onPointerDown={() => typing.type(true)}
      onFocus={() => typing.type(true)}
      onInput={(event) => onInput(event.currentTarget.value)}
      onKeyDown={handleKey}
    />
  );
}
