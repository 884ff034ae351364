import { vitalityBand, type VitalityBand } from "./vitality";

export interface ShadowRow {
  id: string;
  name: string;
  shadowState: Record<string, unknown>;
  vitalityScore: number | null;
}

export interface LandscapeRow extends ShadowRow {
  band: VitalityBand | null;
}

/** Weakest first, so that what needs a look leads; unscored plants last, in their own order. */
export function landscapeRows(rows: readonly ShadowRow[]): LandscapeRow[] {
  const scored = rows
    .filter((row) => row.vitalityScore !== null)
    .sort((a, b) => (a.vitalityScore as number) - (b.vitalityScore as number));
  const unscored = rows.filter((row) => row.vitalityScore === null);
  return [...scored, ...unscored].map((row) => ({
    ...row,
    band: row.vitalityScore === null ? null : vitalityBand(row.vitalityScore),
  }));
}
