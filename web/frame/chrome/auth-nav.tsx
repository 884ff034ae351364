import { Link, useLocation } from "react-router";
import { LANDING_HREF } from "@features/auth/post-auth-destination";
import { useTranslation } from "@core/i18n/use-translation";
import { BackLink, Breadcrumb } from "@frame/navigation/breadcrumb";
import { backAffordanceFor, barBackFor, breadcrumbFor } from "@frame/navigation/page-identity";
import { buildNavModel } from "@frame/navigation/nav-model";
import { CommandPaletteTrigger } from "@frame/palette/command-palette-trigger";
import { BrandMark } from "./brand-mark";

/** The signed-in top bar: where you are on the left, search on the right. */
export function AuthNav({ withSidebar }: { withSidebar: boolean }) {
  const { t, dict } = useTranslation("sanctuary");
  const { pathname } = useLocation();
  const crumbs = breadcrumbFor(pathname, dict);
  const account = buildNavModel(dict).account[0]!;
  const AccountIcon = account.icon;
  const back =
    backAffordanceFor(pathname, dict) ??
    (withSidebar ? undefined : barBackFor(pathname, crumbs, dict));

  return (
    <header className="auth-nav">
      <div className="auth-nav__start">
        {back && <BackLink crumb={back} />}
        {crumbs.length > 0 ? (
          <Breadcrumb crumbs={crumbs} />
        ) : (
          !withSidebar && (
            <Link to={LANDING_HREF} aria-label={t("nav.home")}>
              <BrandMark />
            </Link>
          )
        )}
      </div>
      <div className="auth-nav__end">
        <CommandPaletteTrigger />
        {/* Without the sidebar the tab bar has no room for settings: they sit up here, so that
            settings and signing out never need the palette. */}
        {!withSidebar && (
          <Link
            to={account.href}
            className="icon-button"
            aria-label={`${account.label}, ${t("nav.sidebar.settingsSpoken")}`}
          >
            <AccountIcon aria-hidden="true" />
          </Link>
        )}
      </div>
    </header>
  );
}
