import { PanelLeftClose, PanelLeftOpen } from "lucide-react";
import { Link, useLocation } from "react-router";
import { LANDING_HREF } from "@features/auth/post-auth-destination";
import { guardianName, SignedAvatar, useProfile } from "@features/account";
import { useAuth } from "@features/auth/use-auth";
import { useTranslation } from "@core/i18n/use-translation";
import { BrandMark } from "@frame/chrome/brand-mark";
import { careLabelWithCount } from "./care-label";
import { useCareDueCountBadge } from "./care-due-count";
import { matchActive } from "./match-active";
import { NavEntryLink } from "./nav-link";
import { buildNavModel } from "./nav-model";
import {
  setSidebarCollapsed,
  SIDEBAR_EXPANDED_WIDTH,
  SIDEBAR_RAIL_WIDTH,
  useSidebarState,
} from "@core/layout/sidebar-store";

export function AppSidebar({ advancedNav }: { advancedNav: boolean }) {
  const { t, dict } = useTranslation("sanctuary");
  const { user } = useAuth();
  const { collapsed } = useSidebarState();
  const careDue = useCareDueCountBadge();
  const model = buildNavModel(dict, { advancedNav });
  const profile = useProfile();
  // The name and photo the profile shows, so a rename or a new photo reaches the sidebar too.
  const name = guardianName({
    displayName: profile.data?.displayName,
    email: user?.email,
    metadata: user?.user_metadata,
  });
  const account = model.account[0]!;
  const { pathname, search } = useLocation();
  const accountActive = matchActive(account, pathname, search);

  return (
    <nav
      className={`app-sidebar${collapsed ? " is-rail" : ""}`}
      style={{ width: collapsed ? SIDEBAR_RAIL_WIDTH : SIDEBAR_EXPANDED_WIDTH }}
      aria-label={t("nav.sidebar.label")}
    >
      <Link to={LANDING_HREF} className="app-sidebar__brand" aria-label={t("nav.home")}>
        <BrandMark compact={collapsed} />
      </Link>
      <ul className="app-sidebar__list">
        {[...model.actions, ...model.primary].map((entry) => (
          <li key={entry.key}>
            <NavEntryLink
              entry={entry}
              group={entry.children !== undefined}
              compact={collapsed}
              label={
                entry.key === "care"
                  ? careLabelWithCount(entry.label, careDue, t("nav.careDue"))
                  : undefined
              }
              className="app-sidebar__link"
            />
            {entry.key === "care" && careDue > 0 && (
              <span className="badge" aria-hidden="true">
                {careDue}
              </span>
            )}
            {!collapsed && entry.children && (
              <ul className="app-sidebar__children">
                {entry.children.map((child) => (
                  <li key={child.key}>
                    <NavEntryLink entry={child} className="app-sidebar__sublink" />
                  </li>
                ))}
              </ul>
            )}
          </li>
        ))}
      </ul>
      <div className="app-sidebar__foot">
        <Link
          to={account.href}
          className={`app-sidebar__account${accountActive ? " is-active" : ""}`}
          aria-current={accountActive ? "page" : undefined}
          // Collapsed to a rail, the entry shows no text to be named by.
          aria-label={collapsed ? `${name}, ${account.shortLabel ?? account.label}` : undefined}
        >
          <SignedAvatar url={profile.data?.avatarUrl ?? null} name={name} large={false} />
          {!collapsed && (
            <span className="app-sidebar__account-text">
              <span className="app-sidebar__account-name">{name}</span>
              <span className="app-sidebar__account-label">{account.shortLabel}</span>
            </span>
          )}
        </Link>
        <button
          type="button"
          className="app-sidebar__toggle"
          aria-expanded={!collapsed}
          onClick={() => setSidebarCollapsed(!collapsed)}
        >
          {collapsed ? <PanelLeftOpen aria-hidden="true" /> : <PanelLeftClose aria-hidden="true" />}
          <span className={collapsed ? "visually-hidden" : undefined}>
            {collapsed ? t("nav.sidebar.expand") : t("nav.sidebar.collapse")}
          </span>
        </button>
      </div>
    </nav>
  );
}
