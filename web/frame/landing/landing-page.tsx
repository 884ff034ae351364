import { Link, Navigate } from "react-router";
import { LANDING_HREF } from "@features/auth/post-auth-destination";
import { useAuth } from "@features/auth/use-auth";
import { useTranslation } from "@core/i18n/use-translation";
import { BrandLoader } from "@frame/chrome/brand-loader";
import { PublicChrome } from "@frame/chrome/public-chrome";
import { holdsStoredSession } from "./stored-session";

export function LandingPage() {
  const { t } = useTranslation("marketing");
  const { status } = useAuth();
  if (status === "authenticated") return <Navigate to={LANDING_HREF} replace />;
  // A returning user should never see the marketing page flash before their collection.
  if (status === "loading" && holdsStoredSession()) return <BrandLoader />;
  return (
    <PublicChrome>
      <section className="landing">
        <h1 className="landing__title">{t("landing.title")}</h1>
        <p className="landing__body">{t("landing.body")}</p>
        <div className="landing__actions">
          <Link className="button button--primary" to="/signup">
            {t("landing.signUp")}
          </Link>
          <Link className="button button--quiet" to="/access">
            {t("landing.signIn")}
          </Link>
        </div>
      </section>
    </PublicChrome>
  );
}
