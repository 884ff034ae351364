import type { LucideIcon } from "lucide-react";
import { Clock, Leaf, ScanSearch, Settings, Sunrise } from "lucide-react";
import { lookup, type Dictionary } from "@core/i18n/dictionary";

export type NavGroup = "primary" | "actions" | "account";

export interface NavEntry {
  key: string;
  href: string;
  label: string;
  shortLabel?: string;
  icon: LucideIcon;
  group: NavGroup;
  /** Active only on exactly its path with no query. */
  exactNoQuery?: boolean;
  emphasised?: boolean;
  showsAvatar?: boolean;
  children?: readonly NavEntry[];
}

export interface NavModel {
  primary: readonly NavEntry[];
  actions: readonly NavEntry[];
  account: readonly NavEntry[];
}

export interface NavModelOptions {
  /** The care group's sub-pages; true unless the interface tier keeps things simple. */
  advancedNav?: boolean;
}

export const MOBILE_BAR_KEYS = ["brief", "care", "sanctuary"] as const;

/** Route names the phone editions' tab bars use for some entries. */
export const NATIVE_ROUTE_BY_KEY: Readonly<Record<string, string>> = {
  sanctuary: "index",
  settings: "guardian",
};

export const NATIVE_BAR_ROUTES: readonly string[] = MOBILE_BAR_KEYS.map(
  (key) => NATIVE_ROUTE_BY_KEY[key] ?? key,
);

const label = (dict: Dictionary, key: string) => lookup(dict, `nav.sidebar.${key}`) ?? key;

export function buildNavModel(dict: Dictionary, options: NavModelOptions = {}): NavModel {
  const advancedNav = options.advancedNav ?? true;
  const careChildren: NavEntry[] = [
    {
      key: "care-sensors",
      href: "/care-sensors",
      label: label(dict, "careSensors"),
      icon: Clock,
      group: "primary",
    },
    {
      key: "care-propagation",
      href: "/propagation",
      label: label(dict, "carePropagation"),
      icon: Clock,
      group: "primary",
    },
  ];
  return {
    primary: [
      {
        key: "brief",
        href: "/brief",
        label: label(dict, "brief"),
        icon: Sunrise,
        group: "primary",
      },
      {
        key: "care",
        href: "/care",
        label: label(dict, "care"),
        icon: Clock,
        group: "primary",
        ...(advancedNav && { children: careChildren }),
      },
      {
        key: "sanctuary",
        href: "/sanctuary",
        label: label(dict, "sanctuary"),
        icon: Leaf,
        group: "primary",
      },
    ],
    actions: [
      {
        key: "identify",
        href: "/capture",
        label: label(dict, "identify"),
        icon: ScanSearch,
        group: "actions",
        emphasised: true,
      },
    ],
    account: [
      {
        key: "settings",
        href: "/guardian",
        label: label(dict, "guardian.eyebrow"),
        shortLabel: label(dict, "guardianShort"),
        icon: Settings,
        group: "account",
        exactNoQuery: true,
        showsAvatar: true,
      },
    ],
  };
}

export function allEntries(model: NavModel): NavEntry[] {
  return [...model.primary, ...model.actions, ...model.account];
}

export function entryByKey(model: NavModel, key: string): NavEntry | undefined {
  return allEntries(model).find((entry) => entry.key === key);
}

export interface NativeBarLabel {
  title: string;
  /** What a screen reader says, when it differs from the title. */
  spoken?: string;
}

/** Titles of the phone editions' tab routes, kept so every edition names its tabs alike. */
export function nativeBarLabels(dict: Dictionary): Readonly<Record<string, NativeBarLabel>> {
  const model = buildNavModel(dict);
  const titleOf = (key: string) => {
    const entry = entryByKey(model, key);
    return entry ? (entry.shortLabel ?? entry.label) : key;
  };
  const labels: Record<string, NativeBarLabel> = {};
  for (const key of MOBILE_BAR_KEYS)
    labels[NATIVE_ROUTE_BY_KEY[key] ?? key] = { title: titleOf(key) };
  const guardian = titleOf("settings");
  labels.guardian = { title: guardian, spoken: `${guardian}, ${label(dict, "settingsSpoken")}` };
  labels.identify = { title: titleOf("identify") };
  return labels;
}
