import { getDict } from "./english";

export type PotSizeWords = Readonly<{ centimetre: string; litre: string }>;

/**
 * Rounds half up on the tenths as written in decimal: 1.15 gives 1.2, although
 * 1.15 × 10 is 11.4999… in binary and plain Math.round would give 1.1.
 */
export function round1(x: number): number {
  const text = String(x);
  if (!Number.isFinite(x) || text.includes("e")) return Math.round(x * 10) / 10;
  return Number(`${Math.round(Number(`${text}e1`))}e-1`);
}

function isPresent(value: number | null | undefined): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

/** As in "⌀ 12 cm · 1.3 L"; null when neither measure is known. */
export function formatPotSize(
  diameterCm: number | null | undefined,
  volumeLitres: number | null | undefined,
  units: PotSizeWords = getDict("plants").units,
): string | null {
  const parts: string[] = [];
  if (isPresent(diameterCm)) parts.push(`⌀ ${Math.round(diameterCm)} ${units.centimetre}`);
  if (isPresent(volumeLitres)) parts.push(`${round1(volumeLitres)} ${units.litre}`);
  return parts.length > 0 ? parts.join(" · ") : null;
}
