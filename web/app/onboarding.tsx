import { useCallback } from "react";
import { Navigate } from "react-router";
import { useAuth } from "@features/auth/use-auth";
import { useTranslation } from "@core/i18n/use-translation";
import { OnboardingWizard } from "@features/onboarding/onboarding-wizard";
import { AgeAttestationGate } from "@frame/gates/age-attestation-gate";
import { useAgeGate } from "@frame/gates/age-gate";
import { TITLE_SUFFIX } from "@frame/navigation/page-identity";
import { useOutcomeToast } from "@core/toasts/toast-context";

export default function OnboardingScreen() {
  const { status, user } = useAuth();
  const { t } = useTranslation("onboarding");
  const userId = user?.id;
  const age = useAgeGate(status, userId);
  const toast = useOutcomeToast();
  const notify = useCallback(
    (title: string) => toast.show({ tone: "destructive", title }),
    [toast],
  );

  if (status === "anonymous") return <Navigate to="/access" replace />;
  // A rendered <title> leaves with the screen; an assigned document.title would outlive it.
  const title = <title>{`${t("pageTitle")} · ${TITLE_SUFFIX}`}</title>;
  if (status !== "authenticated" || !userId || age.state === "loading") return title;
  if (age.state === "required") {
    return (
      <>
        {title}
        <AgeAttestationGate userId={userId} onAttested={age.markAttested} />
      </>
    );
  }
  return (
    <>
      {title}
      <OnboardingWizard key={userId} userId={userId} notify={notify} />
    </>
  );
}
