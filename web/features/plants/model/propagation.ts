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

/** What the stage is read from: the specimen's origin, method, outcome and creation time. */
export interface PropagationRecord {
  origin: string | null;
  method: string | null;
  outcome: string | null;
  createdAt: string | null;
}

/** Where a propagated or sown plant stands; null for plants that were never propagated. */
export function propagationStageOf(
  { origin, method, outcome, createdAt }: PropagationRecord,
  nowMs: number = Date.now(),
): PropagationStage | null {
  if (origin !== "propagation" && origin !== "seed") return null;
  const createdMs = createdAt ? Date.parse(createdAt) : Number.NaN;
  if (Number.isNaN(createdMs)) return null;
  const daysIn = Math.max(0, Math.floor((nowMs - createdMs) / DAY_MS));
  const windowKey = origin === "seed" ? "seed" : (method ?? "");
  // Own keys only: a method read from a document may be any text, "constructor" included.
  const windowDays =
    (Object.hasOwn(PROPAGATION_WINDOW_DAYS, windowKey)
      ? PROPAGATION_WINDOW_DAYS[windowKey]
      : null) ?? DEFAULT_PROPAGATION_WINDOW_DAYS;
  const stage = (phase: PropagationPhase, endedBy: PropagationStage["endedBy"] = null) => ({
    phase,
    daysIn,
    windowDays,
    endedBy,
  });
  if (outcome === "rooted") return stage("established", "rooted");
  if (outcome === "failed") return stage("failed");
  if (daysIn >= windowDays) return stage("established", "window");
  return stage(origin === "seed" ? "germinating" : "propagating");
}

export type PropagationFields = Pick<
  Specimen,
  "growth_origin" | "created_at" | "propagated_via" | "propagation_outcome"
>;

/** The stage of a projected specimen. */
export function propagationStage(
  specimen: PropagationFields,
  nowMs: number = Date.now(),
): PropagationStage | null {
  return propagationStageOf(
    {
      origin: specimen.growth_origin,
      method: specimen.propagated_via,
      outcome: specimen.propagation_outcome,
      createdAt: specimen.created_at,
    },
    nowMs,
  );
}

/** Only a plant still rooting or germinating is in propagation. */
export function isPropagating(stage: PropagationStage | null): boolean {
  return stage?.phase === "propagating" || stage?.phase === "germinating";
}
