import type { PropagationPlan, Specimen } from "@features/plants";
import type { PropagationMethod } from "./methods";
import { normalizeSeasons, type Hemisphere } from "./seasons";
import { matchMethod, methodsForPlant } from "./species-methods";
import { propagationTiming, type PropagationTiming } from "./timing";

export interface ReadyPlant<T = Specimen> {
  specimen: T;
  timing: PropagationTiming;
  /** The method the card offers to start with; null when nothing points to one. */
  method: PropagationMethod | null;
  plan: PropagationPlan | null;
}

export type ReadySource = Pick<
  Specimen,
  "archived_at" | "propagation_seasons" | "propagation_method" | "propagation_plan"
>;

function chosenMethod(specimen: ReadySource): PropagationMethod | null {
  const methods = methodsForPlant(specimen);
  const planned = matchMethod(specimen.propagation_plan?.method);
  const offered: readonly PropagationMethod[] = methods.methods;
  if (planned && offered.includes(planned)) return planned;
  return methods.source === "species" ? (methods.methods[0] ?? null) : null;
}

/**
 * The live specimens whose species is in its propagation season now where the user lives, those
 * the model has drafted a plan for first; seed-raised species never take from a cutting.
 */
export function deriveReadyPlants<T extends ReadySource>(
  specimens: readonly T[],
  { hemisphere, now }: { hemisphere: Hemisphere; now: Date },
): ReadyPlant<T>[] {
  const ready: ReadyPlant<T>[] = [];
  for (const specimen of specimens) {
    if (specimen.archived_at) continue;
    if (normalizeSeasons(specimen.propagation_seasons).length === 0) continue;
    if (methodsForPlant(specimen).source === "seed") continue;
    const timing = propagationTiming({
      seasons: specimen.propagation_seasons,
      method: null,
      hemisphere,
      now,
    });
    if (!timing.inSeason) continue;
    ready.push({
      specimen,
      timing,
      method: chosenMethod(specimen),
      plan: specimen.propagation_plan,
    });
  }
  // Stable, so each group keeps the collection's order.
  return ready.sort((a, b) => Number(b.plan !== null) - Number(a.plan !== null));
}
