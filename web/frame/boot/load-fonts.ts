import { fontFaceCss } from "./font-faces";

/** Declares the page's faces once; a prerendered page that already did so is left alone. */
export function loadFonts(): void {
  if (typeof document === "undefined") return;
  if (document.querySelector("style[data-fh-fonts], link[data-fh-fonts]")) return;
  const style = document.createElement("style");
  style.dataset.fhFonts = "true";
  style.textContent = fontFaceCss();
  document.head.append(style);
}
