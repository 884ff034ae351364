// The type filter lives in the address (`?type=`), so a reload or a shared link keeps it.
import type { Specimen } from "@features/plants";
import { CARE_ACTIONS, EXTRA_CARE_ACTIONS, type CareAction } from "../engine/actions";
import type { CareTypeFilter } from "../engine/buckets";
import { careExtrasOf, type CareOptIns } from "../engine/extras";

export const CARE_TYPE_PARAM = "type";

const isCareAction = (value: string): value is CareAction =>
  CARE_ACTIONS.includes(value as CareAction);

/** The filter an address asks for; anything but a care action shows all types. */
export function parseCareType(value: string | null): CareTypeFilter {
  return value !== null && isCareAction(value) ? value : "all";
}

/** The address parameters with the filter set; `all` is the default and leaves no trace. */
export function withCareType(params: URLSearchParams, type: CareTypeFilter): URLSearchParams {
  const next = new URLSearchParams(params);
  if (type === "all") next.delete(CARE_TYPE_PARAM);
  else next.set(CARE_TYPE_PARAM, type);
  return next;
}

/**
 * The filter's segments: every type the engine schedules, and an extra only when some specimen
 * needs it. The chosen type stays offered even when no specimen needs it any more, so the user
 * can see where the filter stands.
 */
export function careTypeSegments(
  specimens: readonly Specimen[],
  optIns: CareOptIns,
  chosen: CareTypeFilter,
): CareTypeFilter[] {
  const needed = new Set<CareAction>();
  for (const specimen of specimens) {
    const extras = careExtrasOf(specimen, optIns);
    for (const extra of EXTRA_CARE_ACTIONS) if (extras[extra].needed) needed.add(extra);
    if (needed.size === EXTRA_CARE_ACTIONS.length) break;
  }
  const extras = EXTRA_CARE_ACTIONS.filter((extra) => needed.has(extra) || extra === chosen);
  return ["all", "watering", "fertilizing", "photo", ...extras];
}
