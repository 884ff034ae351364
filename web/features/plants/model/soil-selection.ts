import { num, type Doc } from "./coerce";

export interface SoilDrainage {
  id: string;
  name: string;
  /** How much more (or less) often than normal soil this one needs water; null when unknown. */
  multiplier: number | null;
}

/** The soil catalogue's watering multipliers, fixed in the page. */
export const SOIL_DRAINAGE: readonly SoilDrainage[] = [
  { id: "ff4a3bba-e6cb-4ce2-8b2e-64f09dd4008a", name: "Fast draining", multiplier: 1.5 },
  { id: "a93d2023-42f1-4abd-a76b-1e5248140515", name: "Chunky / Airy", multiplier: 1.5 },
  { id: "7435f4b3-5a9b-4d26-98f7-8623ad67bde5", name: "Normal / All-purpose", multiplier: 1 },
  { id: "74024267-b2c3-4270-894f-c951ccef0593", name: "Moisture retaining", multiplier: 0.7 },
  { id: "713078c8-df3d-4d1d-8cef-c2f092e4c0ba", name: "Custom mix", multiplier: null },
];

export interface SoilChoice {
  id: string | null;
  name: string | null;
}

/** Soil names as typed by people and models: trimmed, lower case, runs of spaces as one. */
export const soilNameKey = (name: string) => name.trim().toLowerCase().replace(/\s+/g, " ");

function catalogueMultiplier(choice: SoilChoice | null): number | null {
  if (!choice) return null;
  const byId = SOIL_DRAINAGE.find((soil) => soil.id === choice.id);
  if (byId) return byId.multiplier;
  if (!choice.name) return null;
  const key = soilNameKey(choice.name);
  return SOIL_DRAINAGE.find((soil) => soilNameKey(soil.name) === key)?.multiplier ?? null;
}

/**
 * `physical` with the user's soil. The model's own multiplier is kept aside the first time, so
 * choosing a soil without a catalogue multiplier falls back to what the model had judged.
 */
export function applySoilSelection(physical: Doc, choice: SoilChoice | null): Doc {
  const next: Doc = { ...physical };
  if (!Object.hasOwn(next, "ai_soil_multiplier"))
    next.ai_soil_multiplier = num(next.soil_multiplier);
  next.soil_type_id = choice?.id ?? null;
  next.soil_name = choice?.name ?? null;
  next.soil_multiplier = catalogueMultiplier(choice) ?? num(next.ai_soil_multiplier);
  return next;
}
