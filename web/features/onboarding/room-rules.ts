import type { Facing, LightChoice } from "./catalogues";
import { defaultsForGoals } from "./goals";
import type { OnboardingData } from "./wizard-data";

export function toggleZone(data: OnboardingData, kind: "indoor" | "outdoor", key: string) {
  const field = kind === "indoor" ? "indoorZones" : "outdoorZones";
  const chosen = data[field].includes(key);
  const next: OnboardingData = {
    ...data,
    [field]: chosen ? data[field].filter((kept) => kept !== key) : [...data[field], key],
  };
  if (chosen && kind === "indoor") {
    // A room taken off the list takes its light and facing with it.
    const { [key]: _light, ...light } = data.lightByZone;
    const { [key]: _facing, ...facing } = data.facingByZone;
    next.lightByZone = light;
    next.facingByZone = facing;
  }
  return next;
}

export function withLight(data: OnboardingData, key: string, light: LightChoice): OnboardingData {
  return { ...data, lightByZone: { ...data.lightByZone, [key]: light } };
}

/** Choosing the facing already chosen clears it. */
export function withFacing(data: OnboardingData, key: string, facing: Facing): OnboardingData {
  const { [key]: current, ...others } = data.facingByZone;
  return { ...data, facingByZone: current === facing ? others : { ...others, [key]: facing } };
}

/** Every chosen indoor room needs a light level, or the answer that it is not known. */
export function roomsComplete(data: OnboardingData): boolean {
  return data.indoorZones.every((key) => data.lightByZone[key] !== undefined);
}

export function offersFacing(data: OnboardingData): boolean {
  return (data.interfaceTier ?? defaultsForGoals(data.goals).interfaceTier) !== "seedling";
}
