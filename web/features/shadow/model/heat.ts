// The care streak as a heat map: one square per day, in rows of seven, oldest first.

export type HeatLevel = 0 | 1 | 2 | 3;
export interface HeatCell {
  index: number;
  count: number;
  level: HeatLevel;
  today: boolean;
}

export function heatLevel(count: number): HeatLevel {
  if (count <= 0) return 0;
  if (count === 1) return 1;
  if (count <= 3) return 2;
  return 3;
}

const ALPHA: Readonly<Record<HeatLevel, number | null>> = { 0: null, 1: 0.42, 2: 0.66, 3: 0.9 };

/** The square's fill: none for an idle day, else the primary colour at the level's strength. */
export function heatColor(count: number): string | null {
  const alpha = ALPHA[heatLevel(count)];
  return alpha === null
    ? null
    : `color-mix(in srgb, var(--color-primary) ${Math.round(alpha * 100)}%, transparent)`;
}

export function buildShadowHeatRows(dailyCounts: readonly number[]): HeatCell[][] {
  const rows: HeatCell[][] = [];
  dailyCounts.forEach((count, index) => {
    if (index % 7 === 0) rows.push([]);
    (rows[rows.length - 1] as HeatCell[]).push({
      index,
      count,
      level: heatLevel(count),
      today: index === dailyCounts.length - 1,
    });
  });
  return rows;
}
