const FOCUS_RING_CSS = `
:focus-visible{outline:2px solid var(--color-primary);outline-offset:2px}
:focus:not(:focus-visible){outline:none}
input:not([type=checkbox]):not([type=radio]):not([type=button]):not([type=submit]):focus-visible,
textarea:focus-visible,select:focus-visible,[contenteditable]:focus-visible,[tabindex="-1"]:focus-visible{outline:none}
[data-fh-ring-within]:has(:focus-visible){outline:2px solid var(--color-primary);outline-offset:2px}
@media (forced-colors:active){:focus-visible,[data-fh-ring-within]:has(:focus-visible){outline-color:CanvasText}}
`;

/** A focus ring for keyboard users only; fields show theirs on the container that marks itself. */
export function installFocusRing(): void {
  if (typeof document === "undefined" || document.querySelector("style[data-fh-focus-ring]"))
    return;
  const style = document.createElement("style");
  style.dataset.fhFocusRing = "true";
  style.textContent = FOCUS_RING_CSS;
  document.head.append(style);
}
