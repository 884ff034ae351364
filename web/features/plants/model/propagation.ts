import type { Specimen } from "./specimen";

/** How long a young plant stays in propagation before it counts as established, by method. */
export const PROPAGATION_WINDOW_DAYS: Readonly<Record<string, number>> = {
  cutting: 42,
  leaf: 84,
  division: 28,
  offset: 28,
  seed: 42,
};

export const DEFAULT_PROPAGATION_WINDOW_DAYS = 42;

const DAY_MS = 86_400_000;

export type PropagationPhase = "propagating" | "germinating" | "established" | "failed";

export interface PropagationStage {
  phase: PropagationPhase;
  daysIn: number;
  windowDays: number;
  /** Why an established plant left propagation. */
  endedBy: "rooted" | "window" | null;
}

type PropagationFields = Pick<
  Specimen,
  "growth_origin" | "created_at" | "propagated_via" | "propagation_outcome"
>;

/** Where a propagated or sown plant stands; null for plants that were never propagated. */
export function propagationStageOf(
  specimen: PropagationFields,
  nowMs: number = Date.now(),
): PropagationStage | null {
  const origin = specimen.growth_origin;
  if (origin !== "propagation" && origin !== "seed") return null;
  const createdMs = Date.parse(specimen.created_at);
  if (Number.isNaN(createdMs)) return null;
  const daysIn = Math.max(0, Math.floor((nowMs - createdMs) / DAY_MS));
  const method = origin === "seed" ? "seed" : (specimen.propagated_via ?? "");
  // Own keys only: a method read from a document may be any text, "constructor" included.
  const windowDays =
    (Object.hasOwn(PROPAGATION_WINDOW_DAYS, method) ? PROPAGATION_WINDOW_DAYS[method] : null) ??
    DEFAULT_PROPAGATION_WINDOW_DAYS;
  const stage = (phase: PropagationPhase, endedBy: PropagationStage["endedBy"] = null) => ({
    phase,
    daysIn,
    windowDays,
    endedBy,
  });
  if (specimen.propagation_outcome === "rooted") return stage("established", "rooted");
  if (specimen.propagation_outcome === "failed") return stage("failed");
  if (daysIn >= windowDays) return stage("established", "window");
  return stage(origin === "seed" ? "germinating" : "propagating");
}

export function isPropagating(specimen: PropagationFields, nowMs: number = Date.now()): boolean {
  const phase = propagationStageOf(specimen, nowMs)?.phase;
  return phase === "propagating" || phase === "germinating";
}
