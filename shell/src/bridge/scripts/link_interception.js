// Links meant for a new tab, and ctrl- or shift-clicked links, open in the user's own browser
// (or mail and telephone programs) instead of replacing the application in the webview.
(() => {
  "use strict";
  const OPENED_OUTSIDE = new Set(["http:", "https:", "mailto:", "tel:"]);
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event
      .composedPath()
      .find((node) => typeof node.tagName === "string" && node.tagName.toUpperCase() === "A");
    if (!anchor || !anchor.href) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(anchor.href);
    } catch {
      return;
    }
    if (!OPENED_OUTSIDE.has(url.protocol)) return;
    event.preventDefault();
    window.webkit.messageHandlers.fernholt.postMessage({ kind: "open", url: url.href }).catch(() => {});
  });
})();
