import { useEffect, useState } from "react";
import { Link, useNavigate } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { LANDING_HREF } from "../post-auth-destination";
import { useRedirectIfAuthenticated } from "../use-redirect-if-authenticated";
import { AuthFrame } from "./auth-frame";

export const STOP_WAITING_AFTER_MS = 4000;
export const GIVE_UP_AFTER_MS = 15_000;

/**
 * The client completes the session from this address by itself; this page waits, moves on once
 * the session exists (the signed-in frame then honours a remembered return address), and offers
 * a way out when that takes too long.
 */
export function AuthCallbackScreen() {
  const { t } = useTranslation("auth");
  const navigate = useNavigate();
  useRedirectIfAuthenticated(LANDING_HREF);
  const [stage, setStage] = useState<"waiting" | "slow" | "failed">("waiting");

  useEffect(() => {
    const slow = setTimeout(() => setStage("slow"), STOP_WAITING_AFTER_MS);
    const failed = setTimeout(() => setStage("failed"), GIVE_UP_AFTER_MS);
    return () => {
      clearTimeout(slow);
      clearTimeout(failed);
    };
  }, []);

  if (stage === "failed") {
    return (
      <AuthFrame>
        <p role="alert">{t("callback.failed")}</p>
        <div className="auth-card__actions">
          <button
            type="button"
            className="button button--primary"
            onClick={() => void navigate("/access", { replace: true })}
          >
            {t("callback.backToSignIn")}
          </button>
          <Link to="/">{t("callback.goHome")}</Link>
        </div>
      </AuthFrame>
    );
  }

  return (
    <AuthFrame>
      <div className="loading-state" role="status">
        <span className="spinner" aria-hidden="true" />
        <p>{t("callback.completing")}</p>
      </div>
      {stage === "slow" && (
        <Link to="/access" replace>
          {t("callback.stopWaiting")}
        </Link>
      )}
    </AuthFrame>
  );
}
