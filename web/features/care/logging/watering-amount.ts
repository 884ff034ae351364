// The suggested pour: a fifth of the pot's volume, scaled by the plant's thirst, in whole steps
// of the stepper.

export const WATERING_AMOUNT_ML = { step: 60, min: 60, max: 960 } as const;

/** How long a held stepper button waits before repeating, then how often it repeats. */
export const REPEAT_DELAY_MS = 400;
export const REPEAT_INTERVAL_MS = 80;

// Without a known pot, a common mid-size one.
const DEFAULT_POT_LITRES = 1.5;
const POUR_SHARE = 0.2;

export function clampWateringMl(ml: number): number {
  const { step, min, max } = WATERING_AMOUNT_ML;
  return Math.min(max, Math.max(min, Math.round(ml / step) * step));
}

export function suggestedWateringMl(
  potVolumeL: number | null | undefined,
  waterNeed: number | string | null | undefined,
): number {
  const volume = typeof potVolumeL === "number" && potVolumeL > 0 ? potVolumeL : DEFAULT_POT_LITRES;
  const needFigure = Number(waterNeed);
  const need = waterNeed != null && Number.isFinite(needFigure) && needFigure > 0 ? needFigure : 1;
  return clampWateringMl(1000 * volume * POUR_SHARE * need);
}

/** One step of the stepper, held within its bounds. */
export const stepWateringMl = (ml: number, direction: 1 | -1): number =>
  clampWateringMl(ml + direction * WATERING_AMOUNT_ML.step);
