// Where a growth series' points fall in its chart. Snapshots are taken unevenly, so the x axis is
// the calendar (days since the first snapshot), not the snapshot's index; each series has its own
// vertical range, so a 2 cm change in a 40 cm plant still shows.
import type { GrowthSeriesLine } from "./trend";

export interface PlotBox {
  width: number;
  height: number;
  pad: number;
}

export interface GrowthPlot {
  /** The SVG path through every point, left to right. */
  path: string;
  min: number;
  max: number;
}

const DAY_MS = 86_400_000;
const dayOf = (on: string) => Date.parse(`${on}T00:00:00Z`) / DAY_MS;
const round = (value: number) => Math.round(value * 100) / 100;

export function growthPlot(line: GrowthSeriesLine, box: PlotBox): GrowthPlot {
  const first = dayOf(line.values[0]?.on ?? "");
  const last = dayOf(line.values[line.values.length - 1]?.on ?? "");
  const span = last - first > 0 ? last - first : 1;
  let min = Infinity;
  let max = -Infinity;
  for (const { value } of line.values) {
    min = Math.min(min, value);
    max = Math.max(max, value);
  }
  const range = max - min > 0 ? max - min : 1;
  const inner = { width: box.width - 2 * box.pad, height: box.height - 2 * box.pad };
  // A flat series sits in the middle rather than on the floor.
  const flat = max === min;
  const path = line.values
    .map(({ on, value }, index) => {
      const x = box.pad + ((dayOf(on) - first) / span) * inner.width;
      const y = flat
        ? box.pad + inner.height / 2
        : box.pad + (1 - (value - min) / range) * inner.height;
      return `${index === 0 ? "M" : "L"}${round(x)},${round(y)}`;
    })
    .join(" ");
  return { path, min, max };
}
