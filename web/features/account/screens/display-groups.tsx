import { setThemePreference } from "@core/theme/theme-store";
import { useTheme } from "@core/theme/use-theme";
import type { ThemePreference } from "@core/theme/preference";
import { LANG_DISPLAY_NAMES, type Lang } from "@core/i18n/langs";
import { useTranslation } from "@core/i18n/use-translation";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import {
  setSidebarStartup,
  useSidebarState,
  type SidebarStartup,
} from "@core/layout/sidebar-store";
import { showsSidebarShell } from "@core/layout/breakpoints";
import { useWindowWidth } from "@core/layout/use-window-width";
import { useOutcomeToast } from "@core/toasts/toast-context";
import type { Units } from "@core/i18n/units";
import type { InterfaceTier, Profile } from "../profile/profile";
import type { ProfilePatch } from "../profile/profile-patch";
import { useUpdateProfile } from "../profile/use-update-profile";
import { LocationRow } from "./location-row";
import { ChoiceGroup, SettingsGroup } from "./settings-ui";
import { useAccountText } from "./use-account-text";

/** Every picker writes at once; a refusal rolls the cache back and says so. */
export function useWriteNow() {
  const update = useUpdateProfile();
  const toast = useOutcomeToast();
  const text = useAccountText();
  return (patch: ProfilePatch, after?: () => void) =>
    update.mutate(patch, {
      onSuccess: after,
      onError: () => toast.show({ tone: "destructive", title: text("common.saveFailed") }),
    });
}

export function AppearanceGroup() {
  const text = useAccountText();
  const { preference } = useTheme();
  return (
    <SettingsGroup title={text("profile.appearance.title")}>
      <ChoiceGroup<ThemePreference>
        label={text("profile.appearance.title")}
        value={preference}
        onChoose={setThemePreference}
        choices={(["light", "dark", "system"] as const).map((value) => ({
          value,
          label: text(`profile.appearance.${value}`),
          hint: text("profile.appearance.hint"),
        }))}
      />
    </SettingsGroup>
  );
}

const NAMING_STYLES = ["playful", "botanical", "hybrid"] as const;
type NamingStyle = (typeof NAMING_STYLES)[number];
const asNamingStyle = (value: string | null): NamingStyle =>
  NAMING_STYLES.includes(value as NamingStyle) ? (value as NamingStyle) : "hybrid";

export function DisplayGroup({ profile }: { profile: Profile }) {
  const text = useAccountText();
  const { lang, langs, setLang } = useTranslation("sanctuary");
  const write = useWriteNow();
  const manyLanguages = langs.length > 1;
  return (
    <SettingsGroup
      title={
        manyLanguages ? text("profile.display.titleWithLanguage") : text("profile.display.title")
      }
    >
      {manyLanguages && (
        <ChoiceGroup<Lang>
          label={text("profile.display.language")}
          value={lang}
          onChoose={(next) => write({ preferred_language: next }, () => setLang(next))}
          choices={langs.map((value) => ({ value, label: LANG_DISPLAY_NAMES[value] }))}
        />
      )}
      <ChoiceGroup<Units>
        label={text("profile.display.units")}
        value={profile.units}
        onChoose={(units) => write({ units })}
        choices={(["metric", "imperial"] as const).map((value) => ({
          value,
          label: text(`profile.display.${value}`),
        }))}
      />
      <ChoiceGroup<NamingStyle>
        label={text("profile.display.namingStyle")}
        value={asNamingStyle(profile.namingStyle)}
        onChoose={(naming_style) => write({ naming_style })}
        choices={NAMING_STYLES.map((value) => ({ value, label: text(`profile.display.${value}`) }))}
      />
      <ChoiceGroup<InterfaceTier>
        label={text("profile.display.density")}
        value={profile.interfaceTier}
        onChoose={(interface_tier) => write({ interface_tier })}
        choices={(["seedling", "steward", "curator"] as const).map((value) => ({
          value,
          label: text(`profile.display.${value}`),
          hint: text(`profile.display.${value}Hint`),
        }))}
      />
      <LocationRow profile={profile} />
    </SettingsGroup>
  );
}

/** Only where the sidebar is the layout: the shell always, a browser from medium widths. */
export function DeviceGroup() {
  const text = useAccountText();
  const width = useWindowWidth();
  const { startup } = useSidebarState();
  if (!showsSidebarShell(width, isDesktopShell)) return null;
  return (
    <SettingsGroup title={text("profile.device.title")}>
      <ChoiceGroup<SidebarStartup>
        label={text("profile.device.sidebar")}
        value={startup}
        onChoose={setSidebarStartup}
        choices={(["collapsed", "expanded", "remember"] as const).map((value) => ({
          value,
          label: text(`profile.device.${value}`),
        }))}
      />
    </SettingsGroup>
  );
}
