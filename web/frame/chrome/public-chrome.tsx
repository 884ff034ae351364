import type { ReactNode } from "react";
import { Link } from "react-router";
import { DesktopUpdateBanner } from "@features/desktop";
import { LANDING_HREF } from "@features/auth/post-auth-destination";
import { useAuth } from "@features/auth/use-auth";
import { useTranslation } from "@core/i18n/use-translation";
import { ThemeButton } from "@frame/theme/theme-button";
import { BrandMark } from "./brand-mark";

/** The frame of the public pages: top navigation with the theme button, and a footer. */
export function PublicChrome({
  children,
  hideFooter = false,
}: {
  children: ReactNode;
  hideFooter?: boolean;
}) {
  const { t } = useTranslation("marketing");
  const { status } = useAuth();
  return (
    <div className="public-chrome">
      <header className="public-nav">
        <Link to="/" aria-label={t("publicNav.home")}>
          <BrandMark />
        </Link>
        <nav className="public-nav__links" aria-label={t("publicNav.label")}>
          <Link to="/blog">{t("publicNav.blog")}</Link>
          <Link to="/about">{t("publicNav.about")}</Link>
          <Link to="/help">{t("publicNav.help")}</Link>
          {/* Signed in, the way on is back into the application, not another sign-in. */}
          {status === "authenticated" ? (
            <Link to={LANDING_HREF} className="button button--primary">
              {t("publicNav.openApp")}
            </Link>
          ) : (
            <Link to="/access" className="button button--quiet">
              {t("publicNav.signIn")}
            </Link>
          )}
          <ThemeButton />
        </nav>
      </header>
      <main id="main-content" className="public-chrome__main">
        <DesktopUpdateBanner />
        {children}
      </main>
      {!hideFooter && (
        <footer className="public-footer">
          <nav aria-label={t("footer.label")}>
            <Link to="/legal">{t("footer.legal")}</Link>
            <Link to="/legal/privacy">{t("footer.privacy")}</Link>
            <Link to="/legal/terms">{t("footer.terms")}</Link>
            <Link to="/download">{t("footer.download")}</Link>
            <Link to="/changelog">{t("footer.changelog")}</Link>
          </nav>
        </footer>
      )}
    </div>
  );
}
