import { useMemo } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import type { PropagationMethod } from "./methods";
import { propagationTiming } from "./timing";
import { timingCopy } from "./timing-copy";
import { useGuardianHemisphere } from "./use-guardian-hemisphere";

interface TimingCardProps {
  seasons: readonly string[] | null;
  method: PropagationMethod | null;
  plantName: string | null;
}

/** Whether now is a good time to propagate this plant, in the season where the user lives. */
export function TimingCard({ seasons, method, plantName }: TimingCardProps) {
  const { t } = useTranslation("sanctuary");
  const { hemisphere, known } = useGuardianHemisphere();
  const copy = useMemo(() => {
    const timing = propagationTiming({ seasons, method, hemisphere, now: new Date() });
    return timingCopy(timing, { hemisphereKnown: known, plantName }, t);
  }, [seasons, method, hemisphere, known, plantName, t]);
  return (
    <section className="timing-card" aria-label={copy.eyebrow}>
      <p className="timing-card__eyebrow">{copy.eyebrow}</p>
      <h3 className="timing-card__title">{copy.title}</h3>
      <p className="timing-card__body">{copy.body}</p>
      {copy.hemisphereNote && <p className="timing-card__note">{copy.hemisphereNote}</p>}
    </section>
  );
}
