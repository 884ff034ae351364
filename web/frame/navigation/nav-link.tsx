import { Link, useLocation } from "react-router";
import { isGroupActive, matchActive } from "./match-active";
import type { NavEntry } from "./nav-model";

interface NavEntryLinkProps {
  entry: NavEntry;
  label?: string;
  /** The label shown; the spoken label may carry more (a count). */
  visibleLabel?: string;
  compact?: boolean;
  group?: boolean;
  className: string;
}

export function NavEntryLink({
  entry,
  label,
  visibleLabel,
  compact,
  group,
  className,
}: NavEntryLinkProps) {
  const { pathname, search } = useLocation();
  const active = group
    ? isGroupActive(entry, pathname, search)
    : matchActive(entry, pathname, search);
  const Icon = entry.icon;
  const spoken = label ?? entry.label;
  return (
    <Link
      to={entry.href}
      className={`${className}${active ? " is-active" : ""}${entry.emphasised ? " is-emphasised" : ""}`}
      aria-current={active ? "page" : undefined}
      aria-label={compact || spoken !== (visibleLabel ?? entry.label) ? spoken : undefined}
      title={compact ? spoken : undefined}
    >
      <Icon aria-hidden="true" className={`${className}__icon`} />
      {!compact && <span className={`${className}__label`}>{visibleLabel ?? entry.label}</span>}
    </Link>
  );
}
