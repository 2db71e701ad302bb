const ZOOM_KEYS = ["+", "-", "=", "0"];

/** The island is no web page to its user: it has no context menu, and its zoom is the program's to set. */
export function blockBrowserHabits(): void {
  window.addEventListener("wheel", (event) => event.ctrlKey && event.preventDefault(), { passive: false });
  window.addEventListener("keydown", (event) => {
    // AltGr counts as Ctrl with Alt, and types "=" or "+" on some keyboards.
    if (event.ctrlKey && !event.altKey && ZOOM_KEYS.includes(event.key)) event.preventDefault();
  });
  window.addEventListener("contextmenu", (event) => event.preventDefault());
}
