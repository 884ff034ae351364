import { useEffect } from "react";
import { PAGE_BACKGROUNDS } from "@core/theme/preference";
import { useTheme } from "@core/theme/use-theme";
import { isDesktopShell } from "./is-desktop-shell";
import { loadDesktopBridge } from "./load-desktop-bridge";

/** Keeps the shell's window theme and the page background in step with the page theme. */
export function DesktopThemeSync(): null {
  const { preference, resolved } = useTheme();

  useEffect(() => {
    if (!isDesktopShell) return;
    const background = PAGE_BACKGROUNDS[resolved];
    document.documentElement.style.backgroundColor = background;
    document.body.style.backgroundColor = background;

    let withdrawn = false;
    const theme = preference === "system" ? null : resolved;
    loadDesktopBridge()
      .then((bridge) => (withdrawn ? undefined : bridge.invoke("set_window_theme", { theme })))
      .catch(() => {
        // Best effort: the window keeps its previous theme.
      });
    return () => {
      withdrawn = true;
    };
  }, [preference, resolved]);

  return null;
}
