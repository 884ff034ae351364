import { fillTemplate } from "@core/i18n/fill-template";
import type { Translate } from "@core/i18n/use-translation";
import type { Hemisphere } from "../seasons";
import { methodsForPlant, type MethodSource } from "../species-methods";
import { propagationTiming } from "../timing";
import { viabilityOf } from "./viability";

export interface ParentSource extends MethodSource {
  vitality_score: number | null;
  propagation_seasons: string[] | null;
}

export function viabilityLine(parent: ParentSource, t: Translate): string {
  return t(`grow.viability.${viabilityOf(parent.vitality_score)}`);
}

/** A parent's methods and whether now is its season, as the parent list shows them. */
export function methodsLine(
  parent: ParentSource,
  hemisphere: Hemisphere,
  now: Date,
  t: Translate,
): string {
  const known = methodsForPlant(parent);
  if (known.source === "seed") return t("grow.parents.seedOnly");
  const separator = t("grow.parents.separator");
  const methods =
    known.source === "unknown"
      ? t("grow.parents.methodsUnknown")
      : known.methods.map((method) => t(`grow.methods.${method}.label`)).join(separator);
  const timing = propagationTiming({
    seasons: parent.propagation_seasons,
    method: null,
    hemisphere,
    now,
  });
  const season = timing.inSeason
    ? t("grow.parents.inSeasonNow")
    : fillTemplate(t("grow.parents.bestIn"), {
        seasons: timing.window.map((s) => t(`grow.seasons.${s}`)).join(", "),
      });
  return `${methods}${separator}${season}`;
}
