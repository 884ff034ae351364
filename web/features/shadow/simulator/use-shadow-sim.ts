import { useCallback, useMemo, useState } from "react";
import type { Specimen } from "@features/plants";
import type { DigitalShadow } from "../data/digital-shadow";
import { shadowForesight } from "../model/foresight";
import { shadowReadings } from "../model/readings";
import { simulatorInput } from "./input";
import {
  DEFAULT_SCENARIO_HORIZON,
  NO_ACTIONS,
  simulateCareScenario,
  type ScenarioAction,
  type ScenarioActions,
  type ScenarioHorizon,
} from "./scenario";

/** The chosen care and horizon: they live only while the page is open. */
export function useShadowScenarioState() {
  const [actions, setActions] = useState<ScenarioActions>(NO_ACTIONS);
  const [horizon, setHorizon] = useState<ScenarioHorizon>(DEFAULT_SCENARIO_HORIZON);
  const toggle = useCallback(
    (action: ScenarioAction) =>
      setActions((current) => ({ ...current, [action]: !current[action] })),
    [],
  );
  return { actions, horizon, toggle, setHorizon };
}

export interface ShadowSimArgs {
  shadow: DigitalShadow | undefined;
  plant: Specimen;
  lastWateredAt: string | null;
  actions: ScenarioActions;
  horizon: ScenarioHorizon;
}

/** The shadow's foresight and readings, and the scenario computed from them on the page. */
export function useShadowSim({ shadow, plant, lastWateredAt, actions, horizon }: ShadowSimArgs) {
  const state = shadow?.state ?? null;
  const foresight = useMemo(() => shadowForesight(state), [state]);
  const readings = useMemo(() => shadowReadings(state), [state]);
  // The page's "now" is when the shadow arrived; recomputing it on every render would make the
  // projection drift while the user only toggles.
  const input = useMemo(
    () =>
      simulatorInput({
        specimen: plant,
        state,
        vitalityScore: shadow?.vitalityScore ?? null,
        foresight,
        readings,
        lastWateredAt,
        nowMs: Date.now(),
      }),
    [plant, state, shadow?.vitalityScore, foresight, readings, lastWateredAt],
  );
  const simulation = useMemo(
    () => (input ? simulateCareScenario(input, actions, horizon) : null),
    [input, actions, horizon],
  );
  return { foresight, readings, input, simulation };
}
