import { useTranslation } from "@core/i18n/use-translation";
import { phaseTitles } from "./grow-copy";
import type { GrowType } from "./grow-state";

interface ProgressRailProps {
  type: GrowType | null;
  /** 1 to 4. */
  current: number;
}

/** The four steps of the chosen path, the current one marked. */
export function ProgressRail({ type, current }: ProgressRailProps) {
  const { t } = useTranslation("sanctuary");
  return (
    <ol className="progress-rail" aria-label={t("grow.phases.label")}>
      {phaseTitles(type, t).map((title, index) => {
        const n = index + 1;
        const state = n < current ? "done" : n === current ? "current" : "ahead";
        return (
          <li
            key={n}
            className={`progress-rail__step progress-rail__step--${state}`}
            aria-current={n === current ? "step" : undefined}
          >
            <span className="progress-rail__number" aria-hidden="true">
              {n}
            </span>
            {title}
          </li>
        );
      })}
    </ol>
  );
}
