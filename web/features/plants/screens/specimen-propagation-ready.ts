import { deriveReadyPlants } from "@features/propagation";
import type { Hemisphere } from "@features/account";
import type { Specimen } from "../model/specimen";

/**
 * The seasons a plant propagates best in, when now is one of them; null otherwise. The rule is
 * the propagation screen's, so a plant is "ready" on its page exactly when it is listed there.
 */
export function propagationReadySeasons(
  specimen: Specimen,
  hemisphere: Hemisphere,
  nowMs: number,
): string | null {
  const [ready] = deriveReadyPlants([specimen], { hemisphere, now: new Date(nowMs) });
  return ready ? ready.timing.window.join(", ") : null;
}
