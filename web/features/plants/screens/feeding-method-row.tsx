import {
  feedingFor,
  feedingLogsWatering,
  feedingRecommendationLabel,
  useCareLoggingWords,
} from "@features/care";
import { useShadowText } from "@features/shadow";
import type { Specimen } from "../model/specimen";

/**
 * How this plant is fed, by the same rule the nourish dialog starts from, so the page and the
 * dialog never recommend different feeds.
 */
export function FeedingMethodRow({
  specimen,
  advice,
}: {
  specimen: Specimen;
  advice: { isLiquid: boolean | null } | null;
}) {
  const text = useShadowText();
  const { nourish } = useCareLoggingWords();
  const recommendation = feedingFor(specimen, advice);
  return (
    <div className="specimen-feeding">
      <p>
        <strong>{text("now.feedingMethodTitle")}</strong>{" "}
        {feedingRecommendationLabel(recommendation, nourish)}
      </p>
      <p className="specimen-section__empty">{nourish.reasons[recommendation.reason]}</p>
      {feedingLogsWatering(recommendation.method) && <p>{text("now.feedingMethodLiquid")}</p>}
    </div>
  );
}
