import type { Doc } from "./coerce";
import { lightVerdict, pestDetail } from "./shadow";
import { SPECIMEN_WORDS } from "./words";

export type SpecimenFlag = "disease" | "pests" | "repot" | "light";

export type FlagTone = "destructive" | "warning";

/** The order in which flags are listed wherever several are shown. */
export const SPECIMEN_FLAG_ORDER: readonly SpecimenFlag[] = ["disease", "pests", "repot", "light"];

export const FLAG_LABEL: Readonly<Record<SpecimenFlag, string>> = SPECIMEN_WORDS.flag;

export const FLAG_TONE: Readonly<Record<SpecimenFlag, FlagTone>> = {
  disease: "destructive",
  pests: "destructive",
  repot: "warning",
  light: "warning",
};

/** The one problem a specimen's card raises, or null; a spreading pest outranks all else. */
export function specimenFlag(shadow: Doc): SpecimenFlag | null {
  const pest = pestDetail(shadow);
  const pestInfo = shadow.pest_info as { is_contagious?: unknown } | undefined;
  if (pest !== null && pestInfo?.is_contagious === true) return "pests";
  const health = shadow.health_status;
  if (typeof health === "string" && health.trim().toLowerCase() === "diseased") return "disease";
  if (pest !== null) return "pests";
  if (shadow.repotting_needed === true) return "repot";
  const verdict = lightVerdict(shadow);
  if (verdict === "insufficient" || verdict === "excessive") return "light";
  return null;
}
