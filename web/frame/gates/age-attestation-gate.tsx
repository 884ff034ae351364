import { useId, useRef, useState } from "react";
import { Link } from "react-router";
import { signOut } from "@features/auth/auth-operations";
import { useTranslation } from "@core/i18n/use-translation";
import { useAttestAge } from "@features/account/profile/attest-age";
import { attestationProblem } from "./attest-age";

interface AgeAttestationGateProps {
  userId: string | undefined;
  onAttested(): void;
}

export function AgeAttestationGate({ userId, onAttested }: AgeAttestationGateProps) {
  const { t } = useTranslation("sanctuary");
  const [terms, setTerms] = useState(false);
  const [age, setAge] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // State updates land a render late; a ref stops a second press at once.
  const inFlight = useRef(false);
  const errorId = useId();
  const attestAge = useAttestAge();

  const confirm = async () => {
    if (inFlight.current) return;
    const problem = attestationProblem(terms, age);
    if (problem) {
      setError(t(`ageGate.errors.${problem}`));
      return;
    }
    if (!userId) return;
    inFlight.current = true;
    setSaving(true);
    setError(null);
    const saved = await attestAge(userId);
    inFlight.current = false;
    setSaving(false);
    if (saved) onAttested();
    else setError(t("ageGate.errors.save"));
  };

  return (
    <section className="gate-card" aria-labelledby={`${errorId}-title`}>
      <p className="gate-card__eyebrow">{t("ageGate.eyebrow")}</p>
      <h1 id={`${errorId}-title`} className="gate-card__title">
        {t("ageGate.title")}
      </h1>
      <p>{t("ageGate.body")}</p>
      <label className="checkbox">
        <input
          type="checkbox"
          checked={terms}
          onChange={(event) => setTerms(event.target.checked)}
        />
        <span>
          {t("ageGate.acceptPrefix")} {t("ageGate.terms")} {t("ageGate.and")} {t("ageGate.privacy")}
          .
        </span>
      </label>
      <p className="gate-card__links">
        {t("ageGate.readFirst")} <Link to="/legal/terms">{t("ageGate.terms")}</Link>{" "}
        {t("ageGate.and")} <Link to="/legal/privacy">{t("ageGate.privacy")}</Link>
      </p>
      <label className="checkbox">
        <input type="checkbox" checked={age} onChange={(event) => setAge(event.target.checked)} />
        <span>{t("ageGate.age")}</span>
      </label>
      {error && (
        <p id={errorId} className="form-error" role="alert">
          {error}
        </p>
      )}
      <div className="gate-card__actions">
        <button
          type="button"
          className="button button--primary"
          aria-busy={saving}
          aria-describedby={error ? errorId : undefined}
          onClick={() => void confirm()}
        >
          {saving ? t("ageGate.saving") : t("ageGate.confirm")}
        </button>
        <button
          type="button"
          className="button button--quiet"
          onClick={() => void signOut().catch(() => undefined)}
        >
          {t("ageGate.signOut")}
        </button>
      </div>
    </section>
  );
}
