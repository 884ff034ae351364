import { lazy, Suspense, useEffect, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { takeOAuthReturn } from "@features/auth/oauth-return";
import { accessHrefFor } from "@features/auth/post-auth-destination";
import { useAuth } from "@features/auth/use-auth";
import { useIsOffline } from "@core/data/connectivity";
import { useTranslation } from "@core/i18n/use-translation";
import { LoadingState } from "@frame/chrome/loading-state";
import { useAgeGate } from "./age-gate";
import { useOnboardingGate } from "./onboarding-gate";
import { ResumeOnboardingBanner } from "./resume-onboarding-banner";
import { SessionOfflineNotice } from "./session-offline-notice";

// Asked once per account: its own chunk, fetched when an account first needs it.
const AgeAttestationGate = lazy(() =>
  import("./age-attestation-gate").then((module) => ({ default: module.AgeAttestationGate })),
);

const passed = (state: string) => state === "complete" || state === "deferred";

/** Stands between a session and the collection: sign-in, then age attestation, then onboarding. */
export function AuthGate({ children }: { children: ReactNode }) {
  const { t } = useTranslation("sanctuary");
  const { status, user, unreachable, retry } = useAuth();
  const offline = useIsOffline();
  const userId = user?.id;
  const onboarding = useOnboardingGate(status, userId);
  const age = useAgeGate(status, userId);
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const here = `${pathname}${search}`;

  useEffect(() => {
    if (status === "anonymous") {
      void navigate(accessHrefFor(here), { replace: true });
    } else if (
      status === "authenticated" &&
      onboarding === "incomplete" &&
      age.state === "attested"
    ) {
      void navigate("/onboarding", { replace: true });
    }
  }, [status, onboarding, age.state, here, navigate]);

  // A provider sign-in comes back to where it started, once both gates let the user in.
  useEffect(() => {
    if (status !== "authenticated" || age.state !== "attested" || !passed(onboarding)) return;
    const destination = takeOAuthReturn();
    if (destination) void navigate(destination, { replace: true });
  }, [status, age.state, onboarding, navigate]);

  const signedIn = status === "authenticated" && userId !== undefined;
  if (signedIn && age.state === "loading") return <LoadingState />;
  if (signedIn && age.state === "required") {
    return (
      <Suspense fallback={<LoadingState />}>
        <AgeAttestationGate userId={userId} onAttested={age.markAttested} />
      </Suspense>
    );
  }
  if (signedIn && !passed(onboarding)) return <LoadingState />;
  if (status === "loading") {
    return offline || unreachable ? <SessionOfflineNotice onRetry={retry} /> : <LoadingState />;
  }
  if (status === "anonymous") return null;
  if (!signedIn) {
    return (
      <section className="gate-card">
        <p className="gate-card__eyebrow">{t("gate.restricted.eyebrow")}</p>
        <h1 className="gate-card__title">{t("gate.restricted.title")}</h1>
        <p>{t("gate.restricted.body")}</p>
        <button
          type="button"
          className="button button--primary"
          onClick={() => void navigate(accessHrefFor(here), { replace: true })}
        >
          {t("gate.restricted.action")}
        </button>
      </section>
    );
  }
  return (
    <>
      {onboarding === "deferred" && <ResumeOnboardingBanner />}
      {children}
    </>
  );
}
