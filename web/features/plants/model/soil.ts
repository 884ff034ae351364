import { num, text, type Doc } from "./coerce";
import type { Specimen } from "./specimen";

export const DEFAULT_DEPLETION_PCT_PER_DAY = 6;

/** The lowest percentage of each band above critically dry; a value on a floor is in the band below. */
export const SOIL_BAND_FLOOR = { damp: 70, normal: 40, dry: 20 } as const;

export type SoilBand = "damp" | "normal" | "dry" | "critically_dry";

export interface SpecimenSoil {
  /** The projected moisture now, 0 to 100, unrounded. */
  value: number;
  /** What is shown. */
  percent: number;
  band: SoilBand;
  isDry: boolean;
}

const DAY_MS = 86_400_000;

const clamp = (value: number) => (Number.isNaN(value) ? 0 : Math.min(100, Math.max(0, value)));

export interface MoistureModel {
  virtualMoisture: number;
  ratePerDay: number;
  calibratedMs: number;
  wateredMs: number;
}

/** The model's moisture carried forward to now from the later of the calibration and a watering. */
export function projectMoisture(model: MoistureModel, nowMs: number): number {
  const { virtualMoisture, ratePerDay, calibratedMs, wateredMs } = model;
  const wateredLater =
    !Number.isNaN(wateredMs) && (Number.isNaN(calibratedMs) || wateredMs > calibratedMs);
  const [start, anchorMs] = wateredLater ? [100, wateredMs] : [virtualMoisture, calibratedMs];
  if (Number.isNaN(anchorMs)) return clamp(virtualMoisture);
  const days = Math.max(0, (nowMs - anchorMs) / DAY_MS);
  return clamp(start - ratePerDay * days);
}

/** The band of the unrounded value: 70.4 shows as 70 yet is damp. */
export function soilBand(percent: number): SoilBand {
  if (percent > SOIL_BAND_FLOOR.damp) return "damp";
  if (percent >= SOIL_BAND_FLOOR.normal) return "normal";
  if (percent >= SOIL_BAND_FLOOR.dry) return "dry";
  return "critically_dry";
}

type SoilFields = Pick<Specimen, "shadow_state" | "last_watered" | "vitality_score_updated_at">;

/**
 * The soil moisture the page shows for a specimen, or null when the model has no reading.
 * `wateredAt` is the latest logged watering when the caller has one.
 */
export function specimenSoil(
  specimen: SoilFields,
  wateredAt?: string | null,
  nowMs: number = Date.now(),
): SpecimenSoil | null {
  const shadow: Doc = specimen.shadow_state;
  const virtualMoisture = num(shadow.virtual_moisture);
  if (virtualMoisture === null) return null;
  const rate = num(shadow.daily_depletion_percentage);
  const calibratedAt = text(shadow.last_calibrated_at) ?? specimen.vitality_score_updated_at;
  const watered = wateredAt ?? specimen.last_watered;
  const value = projectMoisture(
    {
      virtualMoisture,
      ratePerDay: rate !== null && rate > 0 ? rate : DEFAULT_DEPLETION_PCT_PER_DAY,
      calibratedMs: calibratedAt ? Date.parse(calibratedAt) : Number.NaN,
      wateredMs: watered ? Date.parse(watered) : Number.NaN,
    },
    nowMs,
  );
  const percent = Math.round(value);
  const band = soilBand(value);
  return { value, percent, band, isDry: band === "dry" || band === "critically_dry" };
}
