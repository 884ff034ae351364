// Runs blocking in the head so the first paint already has the stored theme.
// A file rather than an inline script: the shell's content-security policy
// forbids inline scripts.
(function () {
  try {
    var stored = null;
    try {
      stored = window.localStorage.getItem("fh.theme.preference");
    } catch (unreadable) {
      stored = null;
    }
    var dark =
      stored === "dark" ||
      (stored !== "light" && window.matchMedia("(prefers-color-scheme: dark)").matches);
    var theme = dark ? "dark" : "light";
    var root = document.documentElement;
    root.setAttribute("data-theme", theme);
    root.style.colorScheme = theme;
    var metas = document.querySelectorAll('meta[name="theme-color"]');
    for (var i = 0; i < metas.length; i++) {
      metas[i].setAttribute("content", dark ? "#070d0c" : "#f9fafb");
    }
  } catch (failure) {
    // The color-scheme and theme-color metas already give the system default.
  }
})();
