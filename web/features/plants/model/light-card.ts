import { fillPlaceholder } from "@core/i18n/fill-template";
import { section, text } from "./coerce";
import { lightRequirement } from "./light";
import { lightVerdict, type LightVerdict } from "./shadow";
import type { Specimen } from "./specimen";
import { SPECIMEN_WORDS, type SpecimenWords } from "./words";

/** A better place for the plant as the light check proposes it. */
export interface LightMoveTarget {
  fromZoneId: string | null;
  fromZoneName: string;
  /** The place to move to; null when no place of the same kind suits it. */
  toZoneName: string | null;
  reason: "too_dim" | "too_bright";
}

export interface LightCardInput {
  specimen: Pick<Specimen, "shadow_state" | "light_requirement">;
  /** The light check's suggestion for this plant, when the caller has one. */
  moveTarget?: LightMoveTarget | null;
  words?: SpecimenWords["light"];
}

export interface LightCardView {
  verdict: LightVerdict | null;
  /** What is wrong, or null when nothing is. */
  problem: string | null;
  advice: string | null;
  needsAttention: boolean;
  dim: boolean;
  /** The word beside the reading. */
  note: string;
  /** Shown in warning colour instead of the requirement words when attention is needed. */
  warning: string | null;
  showFeedback: boolean;
  feedback: string | null;
}

export function lightCardView({
  specimen,
  moveTarget = null,
  words = SPECIMEN_WORDS.light,
}: LightCardInput): LightCardView {
  const shadow = specimen.shadow_state;
  const verdict = lightVerdict(shadow);
  const hintZone = text(section(shadow, "placement_hint")?.suggested_zone);
  const dim = moveTarget ? moveTarget.reason === "too_dim" : verdict === "insufficient";
  const needsAttention =
    moveTarget !== null || verdict === "insufficient" || verdict === "excessive";

  let problem: string | null = null;
  if (moveTarget)
    problem = fillPlaceholder(
      dim ? words.tooDimIn : words.tooBrightIn,
      "place",
      moveTarget.fromZoneName,
    );
  else if (verdict === "insufficient") problem = words.lessThanNeeded;
  else if (verdict === "excessive") problem = words.moreThanNeeded;

  const zone = hintZone ?? moveTarget?.toZoneName ?? null;
  let advice: string | null = null;
  if (zone) advice = fillPlaceholder(words.moveTo, "zone", zone);
  else if (problem && dim) {
    const wants = lightRequirement(specimen.light_requirement)?.class;
    advice = wants === "full_sun" || wants === "high" ? words.moveSunny : words.moveWindow;
  } else if (problem) advice = words.moveBack;

  let note: string;
  if (moveTarget) note = dim ? words.needsMore : words.tooBright;
  else if (verdict === "adequate") note = words.sufficient;
  else if (verdict === "excessive") note = words.tooBright;
  else if (verdict === "insufficient") note = words.needsMore;
  else note = words.profile;

  const feedback = text(section(shadow, "lighting_assessment")?.feedback);
  return {
    verdict,
    problem,
    advice,
    needsAttention,
    dim,
    note,
    warning: needsAttention ? (dim ? words.tooDim : words.tooBright) : null,
    showFeedback: feedback !== null && !(moveTarget !== null && verdict === "adequate"),
    feedback,
  };
}
