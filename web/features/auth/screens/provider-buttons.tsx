import { useTranslation } from "@core/i18n/use-translation";
import type { OAuthProvider } from "../oauth-signup-intent";
import { chromeIntentUrl, isAndroid, isInAppBrowser } from "../in-app-browser";

interface ProviderButtonsProps {
  onStart(provider: OAuthProvider): void;
  pending: OAuthProvider | null;
}

export function ProviderButtons({ onStart, pending }: ProviderButtonsProps) {
  const { t } = useTranslation("auth");
  const userAgent = navigator.userAgent;
  const inAppBrowser = isInAppBrowser(userAgent);
  return (
    <div className="auth-card__actions">
      {inAppBrowser && (
        <p className="auth-notice">
          {t("signIn.inAppBrowser")}
          {isAndroid(userAgent) && (
            <>
              {" "}
              <a href={chromeIntentUrl(window.location.href)}>{t("signIn.openInChrome")}</a>
            </>
          )}
        </p>
      )}
      {!inAppBrowser && (
        <button
          type="button"
          className="button"
          disabled={pending !== null}
          onClick={() => onStart("google")}
        >
          {t("signIn.google")}
        </button>
      )}
      <button
        type="button"
        className="button"
        disabled={pending !== null}
        onClick={() => onStart("apple")}
      >
        {t("signIn.apple")}
      </button>
    </div>
  );
}
