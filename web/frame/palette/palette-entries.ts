import type { LucideIcon } from "lucide-react";
import { Bug, Palette, ScanSearch, Sprout, Leaf } from "lucide-react";
import { FEEDBACK_HREF } from "@features/account/feedback-source";
import { ACCOUNT_SECTIONS } from "@features/account/sections";
import { lookup, type Dictionary } from "@core/i18n/dictionary";
import { buildNavModel } from "@frame/navigation/nav-model";

export type PaletteGroup = "pages" | "settings" | "plants" | "actions";

export interface PaletteEntry {
  key: string;
  label: string;
  detail?: string;
  /** Words people use for it that neither its label nor its detail says. */
  keywords?: string;
  icon: LucideIcon;
  href: string;
  group: PaletteGroup;
}

export interface PalettePlant {
  id: string;
  name: string;
  species?: string;
}

export { FEEDBACK_HREF };

const text = (dict: Dictionary, key: string) => lookup(dict, key) ?? key;

/** Every page of the navigation, the care group's sub-pages always included. */
export function paletteDestinations(dict: Dictionary): PaletteEntry[] {
  const model = buildNavModel(dict, { advancedNav: true });
  const page = (
    key: string,
    entry: { label: string; href: string; icon: LucideIcon },
    detail?: string,
  ) => ({
    key: `page-${key}`,
    label: entry.label,
    ...(detail !== undefined && { detail }),
    icon: entry.icon,
    href: entry.href,
    group: "pages" as const,
  });
  return [
    ...model.primary.flatMap((entry) => [
      page(entry.key, entry),
      ...(entry.children ?? []).map((child) => page(child.key, child, entry.label)),
    ]),
    ...[...model.actions, ...model.account].map((entry) => page(entry.key, entry)),
  ];
}

export function buildPaletteEntries(
  dict: Dictionary,
  plants: readonly PalettePlant[],
): PaletteEntry[] {
  const themeDetail = `${text(dict, "theme.appearance")}: ${["light", "dark", "system"]
    .map((choice) => text(dict, `theme.${choice}`))
    .join(", ")}`;
  return [
    ...paletteDestinations(dict),
    ...ACCOUNT_SECTIONS.map(({ key, icon }) => ({
      key: `section-${key}`,
      label: text(dict, `account.nav.${key}`),
      detail: text(dict, "palette.settingsDetail"),
      keywords: text(dict, `account.keywords.${key}`),
      icon,
      href: `/guardian?section=${key}`,
      group: "settings" as const,
    })),
    ...plants.map((plant) => ({
      key: `plant-${plant.id}`,
      label: plant.name,
      ...(plant.species && { detail: plant.species }),
      icon: Leaf,
      href: `/specimen/${encodeURIComponent(plant.id)}`,
      group: "plants" as const,
    })),
    {
      key: "action-identify",
      label: text(dict, "palette.actions.identify"),
      icon: ScanSearch,
      href: "/capture",
      group: "actions",
    },
    {
      key: "action-grow",
      label: text(dict, "palette.actions.grow"),
      icon: Sprout,
      href: "/grow",
      group: "actions",
    },
    {
      key: "action-theme",
      label: text(dict, "palette.actions.theme"),
      detail: themeDetail,
      icon: Palette,
      href: "/guardian?section=profile",
      group: "actions",
    },
    {
      key: "action-feedback",
      label: text(dict, "palette.actions.feedback"),
      detail: text(dict, "palette.actions.feedbackDetail"),
      icon: Bug,
      href: FEEDBACK_HREF,
      group: "actions",
    },
  ];
}
