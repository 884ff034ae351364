import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { passwordRuleItems, scorePassword, strengthLevelKey } from "../password-policy";

const BARS = [1, 2, 3, 4] as const;

/** The meter and the checklist under a new-password field. */
export function PasswordStrength({ password }: { password: string }) {
  const { t } = useTranslation("auth");
  const score = scorePassword(password);
  // Below any strength the checklist already says what is missing; its first line is not repeated.
  const label =
    score === 0 ? "" : fillTemplate(t("password.strength"), { label: t(strengthLevelKey(score)) });
  return (
    <>
      <div className="password-meter" aria-hidden="true">
        {BARS.map((bar) => (
          <span key={bar} className={`password-meter__bar${bar <= score ? " is-filled" : ""}`} />
        ))}
      </div>
      <p className="password-meter__label" aria-live="polite">
        {label}
      </p>
      <ul className="password-checklist">
        {passwordRuleItems(password).map((item) => (
          <li key={item.rule} className={item.met ? "is-met" : undefined}>
            {t(item.labelKey)}
            <span className="visually-hidden">
              {" "}
              {item.met ? t("password.ruleDone") : t("password.ruleNotYet")}
            </span>
          </li>
        ))}
      </ul>
    </>
  );
}
