import { specimenLoadState, useSpecimen } from "@features/plants";
import { waterShortcutOutcome, type WaterShortcutOutcome } from "./water-shortcut";

/** Where `/water/<id>` leads; for signed-in users only, so nothing is asked before sign-in. */
export function useWaterShortcut(id: string | undefined): WaterShortcutOutcome {
  const specimen = useSpecimen(id);
  return waterShortcutOutcome(id, specimenLoadState(id, specimen));
}
