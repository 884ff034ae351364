// The return page's script, a file of its own because the site's policy allows no inline
// script. It reads nothing but the address and keeps nothing: the code goes straight on to the
// desktop.
import texts from "@locales/en/desktop-return-page";
import { returnTarget } from "./return-target";

function fill(id: string, text: string): void {
  const element = document.getElementById(id);
  if (element) element.textContent = text;
}

fill("idle-title", texts.idle.title);
fill("idle-message", texts.idle.message);

const result = returnTarget(window.location.search);
if (result) {
  try {
    // The code must not stay in the address bar or the history.
    window.history.replaceState(null, "", window.location.pathname);
  } catch {
    // The hand-over matters more than a clean history.
  }
  const shown = result.signedIn ? texts.signedIn : texts.failed;
  fill("result-title", shown.title);
  fill("result-message", shown.message);
  fill("result-open", shown.button);
  document.getElementById("result-open")?.setAttribute("href", result.target);
  if (result.signedIn) fill("result-hint", texts.signedIn.hint);
  else document.getElementById("result-hint")?.remove();
  document.getElementById("idle")?.setAttribute("hidden", "");
  document.getElementById("result")?.removeAttribute("hidden");
  window.location.assign(result.target);
}
