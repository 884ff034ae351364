import { Search } from "lucide-react";
import { lazy, Suspense, useEffect, useState } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import { isPaletteShortcut, paletteShortcutText } from "./shortcut-text";

// Rarely opened: its own chunk, fetched on first use.
const CommandPalette = lazy(() => import("./command-palette"));

export function CommandPaletteTrigger() {
  const { t } = useTranslation("sanctuary");
  const [open, setOpen] = useState(false);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isPaletteShortcut(event)) return;
      event.preventDefault();
      setOpen((current) => !current);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);

  return (
    <>
      <button
        type="button"
        className="palette-trigger"
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={() => setOpen(true)}
      >
        <Search aria-hidden="true" />
        <span className="palette-trigger__label">{t("palette.open")}</span>
        <kbd className="palette-trigger__shortcut">{paletteShortcutText(navigator.platform)}</kbd>
      </button>
      {open && (
        <Suspense fallback={null}>
          <CommandPalette onClose={() => setOpen(false)} />
        </Suspense>
      )}
    </>
  );
}
