import { Monitor, Moon, Sun } from "lucide-react";
import { fillPlaceholder } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { setThemePreference } from "@core/theme/theme-store";
import { useTheme } from "@core/theme/use-theme";
import { nextThemePreference } from "./theme-cycle";

const ICONS = { system: Monitor, light: Sun, dark: Moon } as const;

export function ThemeButton() {
  const { t } = useTranslation("sanctuary");
  const { preference } = useTheme();
  const Icon = ICONS[preference];
  const label = fillPlaceholder(t("theme.button"), "theme", t(`theme.${preference}`));
  return (
    <button
      type="button"
      className="icon-button"
      aria-label={label}
      title={label}
      onClick={() => setThemePreference(nextThemePreference(preference))}
    >
      <Icon aria-hidden="true" />
    </button>
  );
}
