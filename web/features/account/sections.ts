import {
  Activity,
  Archive,
  Bell,
  Calendar,
  Home,
  Lock,
  MessageSquareWarning,
  Sun,
  User,
  type LucideIcon,
} from "lucide-react";

export type SectionTone = "primary" | "hydration" | "warning" | "accent";

export const ACCOUNT_SECTION_KEYS = [
  "profile",
  "notifications",
  "preferences",
  "places",
  "away",
  "sensors",
  "privacy",
  "archived",
  "feedback",
] as const;

export type AccountSection = (typeof ACCOUNT_SECTION_KEYS)[number];
export type GuardianSection = AccountSection | "overview";

export interface AccountSectionInfo {
  key: AccountSection;
  icon: LucideIcon;
  tone: SectionTone;
}

export const ACCOUNT_SECTIONS: readonly AccountSectionInfo[] = [
  { key: "profile", icon: User, tone: "primary" },
  { key: "notifications", icon: Bell, tone: "hydration" },
  { key: "preferences", icon: Sun, tone: "warning" },
  { key: "places", icon: Home, tone: "primary" },
  { key: "away", icon: Calendar, tone: "accent" },
  { key: "sensors", icon: Activity, tone: "hydration" },
  { key: "privacy", icon: Lock, tone: "accent" },
  { key: "archived", icon: Archive, tone: "warning" },
  { key: "feedback", icon: MessageSquareWarning, tone: "accent" },
];

export type MenuGroupKey = "alerts" | "garden" | "account" | "support";

export interface MenuGroup {
  key: MenuGroupKey;
  sections: readonly AccountSection[];
  /** A plain link closing the group, outside the sections. */
  link?: { key: "help"; href: string };
}

export const GUARDIAN_MENU: readonly MenuGroup[] = [
  { key: "alerts", sections: ["away", "notifications"] },
  { key: "garden", sections: ["places", "sensors", "preferences"] },
  { key: "account", sections: ["privacy", "archived"] },
  { key: "support", sections: ["feedback"], link: { key: "help", href: "/help" } },
];

/** The sections whose screens belong to later work: the hub names them meanwhile. */
export const LATER_SECTIONS: ReadonlySet<AccountSection> = new Set([
  "notifications",
  "places",
  "away",
  "sensors",
]);

const isSection = (value: string): value is AccountSection =>
  (ACCOUNT_SECTION_KEYS as readonly string[]).includes(value);

export function resolveGuardianSection(param: string | null | undefined): GuardianSection {
  if (param && isSection(param)) return param;
  return "overview";
}

export function sectionInfo(key: AccountSection): AccountSectionInfo {
  const found = ACCOUNT_SECTIONS.find((section) => section.key === key);
  if (!found) throw new Error(`no settings section ${key}`);
  return found;
}

/**
 * A settings row stays when every word of the query occurs in its label, description, current
 * value or the words people use for it, in any order ("account delete" finds deletion too).
 */
export function matchesQuery(
  query: string,
  parts: readonly (string | null | undefined)[],
  locale?: string,
): boolean {
  const words = query.trim().toLocaleLowerCase(locale).split(/\s+/).filter(Boolean);
  if (words.length === 0) return true;
  const haystack = parts
    .filter((part): part is string => Boolean(part))
    .join(" ")
    .toLocaleLowerCase(locale);
  return words.every((word) => haystack.includes(word));
}
