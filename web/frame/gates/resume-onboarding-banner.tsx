import { useNavigate } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";

export function ResumeOnboardingBanner() {
  const { t } = useTranslation("sanctuary");
  const navigate = useNavigate();
  const title = t("gate.resume.title");
  const action = t("gate.resume.action");
  return (
    <button
      type="button"
      className="resume-banner"
      aria-label={`${title}. ${action}`}
      onClick={() => void navigate("/onboarding")}
    >
      <span className="resume-banner__title">{title}</span>
      <span className="resume-banner__action">{action}</span>
    </button>
  );
}
