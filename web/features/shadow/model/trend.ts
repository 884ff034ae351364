// The vitality trend over growth snapshots, and the curves the page draws from them.

export const VITALITY_TREND_WINDOW = 7;
export const VITALITY_STEADY_POINTS = 2;
export const VITALITY_LIVE_DIVERGENCE = 10;
export const MIN_GROWTH_POINTS = 2;

export interface SnapshotPoint {
  capturedOn: string;
  heightCm: number | null;
  leafCount: number | null;
  vitality: number | null;
}

export type TrendDirection = "improving" | "steady" | "declining";
export type LiveGap = "below" | "above" | null;

export interface VitalityTrend {
  latest: number;
  average: number;
  direction: TrendDirection | null;
  delta: number | null;
  recent: number[];
  liveGap: LiveGap;
}

const isNumber = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);
const mean = (values: readonly number[]) =>
  values.reduce((sum, value) => sum + value, 0) / values.length;
const byDate = <T extends { capturedOn: string }>(points: readonly T[]) =>
  [...points].sort((a, b) =>
    a.capturedOn < b.capturedOn ? -1 : a.capturedOn > b.capturedOn ? 1 : 0,
  );

export function vitalityTrend(
  points: readonly SnapshotPoint[],
  { window = VITALITY_TREND_WINDOW, live }: { window?: number; live?: number | null } = {},
): VitalityTrend | null {
  const values = byDate(points)
    .map((point) => point.vitality)
    .filter(isNumber);
  if (values.length === 0) return null;
  const recent = values.slice(-window);
  const prior = values.length >= 2 * window ? values.slice(-2 * window, -window) : null;
  let direction: TrendDirection | null = null;
  let delta: number | null = null;
  if (prior) {
    const difference = mean(recent) - mean(prior);
    if (Math.abs(difference) < VITALITY_STEADY_POINTS) {
      direction = "steady";
      delta = 0;
    } else {
      direction = difference > 0 ? "improving" : "declining";
      delta = Math.round(difference);
    }
  }
  const gap = isNumber(live) ? live - mean(recent) : 0;
  const liveGap: LiveGap =
    Math.abs(gap) >= VITALITY_LIVE_DIVERGENCE ? (gap < 0 ? "below" : "above") : null;
  const agrees =
    (liveGap === "below" && direction === "declining") ||
    (liveGap === "above" && direction === "improving");
  // A live score far from the snapshots means they no longer describe the plant.
  if (liveGap !== null && !agrees) {
    direction = null;
    delta = null;
  }
  return {
    latest: values[values.length - 1] as number,
    average: Math.round(mean(recent)),
    direction,
    delta,
    recent,
    liveGap,
  };
}

/** The snapshots with today's live score in place of, or after, today's point. */
export function withLiveVitality(
  points: readonly SnapshotPoint[],
  live: number | null | undefined,
  today: string,
): SnapshotPoint[] {
  if (!isNumber(live)) return [...points];
  if (points.some((point) => point.capturedOn === today))
    return points.map((point) =>
      point.capturedOn === today ? { ...point, vitality: live } : point,
    );
  if (points.some((point) => point.capturedOn > today)) return [...points];
  return [...points, { capturedOn: today, heightCm: null, leafCount: null, vitality: live }];
}

export interface GrowthSeriesLine {
  values: { on: string; value: number }[];
  first: number;
  last: number;
  delta: number;
}

export interface GrowthSeries {
  height: GrowthSeriesLine | null;
  leaves: GrowthSeriesLine | null;
  vitality: GrowthSeriesLine | null;
  firstOn: string | null;
  lastOn: string | null;
  count: number;
}

function line(points: readonly SnapshotPoint[], pick: (point: SnapshotPoint) => number | null) {
  const values = points.flatMap((point) => {
    const value = pick(point);
    return isNumber(value) ? [{ on: point.capturedOn, value }] : [];
  });
  if (values.length < MIN_GROWTH_POINTS) return null;
  const first = (values[0] as { value: number }).value;
  const last = (values[values.length - 1] as { value: number }).value;
  return { values, first, last, delta: last - first };
}

export function buildGrowthSeries(points: readonly SnapshotPoint[]): GrowthSeries {
  const sorted = byDate(points);
  return {
    height: line(sorted, (point) => point.heightCm),
    leaves: line(sorted, (point) => point.leafCount),
    vitality: line(sorted, (point) => point.vitality),
    firstOn: sorted[0]?.capturedOn ?? null,
    lastOn: sorted[sorted.length - 1]?.capturedOn ?? null,
    count: sorted.length,
  };
}
