import type { ScenarioResult } from "../simulator/scenario";
import type { ShadowText } from "../shadow-text";

const WIDTH = 320;
const HEIGHT = 140;
const PAD = { left: 8, right: 8, top: 8, bottom: 20 };

function pathOf(values: readonly number[]): string {
  const span = Math.max(1, values.length - 1);
  const x = (day: number) => PAD.left + (day / span) * (WIDTH - PAD.left - PAD.right);
  const y = (score: number) => PAD.top + (1 - score / 100) * (HEIGHT - PAD.top - PAD.bottom);
  return values.map((value, day) => `${day === 0 ? "M" : "L"}${x(day)},${y(value)}`).join(" ");
}

/** The projected vitality curves; the figure's caption is their text alternative. */
export function ScenarioChart({
  simulation,
  horizon,
  legend,
  text,
}: {
  simulation: ScenarioResult;
  horizon: number;
  legend: string;
  text: ShadowText;
}) {
  const bandTop = PAD.top;
  const bandHeight =
    ((simulation.band.max - simulation.band.min) / 100) * (HEIGHT - PAD.top - PAD.bottom);
  const planEnd = simulation.withPlan[simulation.withPlan.length - 1] ?? 0;
  const bareEnd = simulation.doNothing[simulation.doNothing.length - 1] ?? 0;
  const summary = [
    text("simulator.chartSummary", {
      legend,
      start: simulation.withPlan[0] ?? 0,
      floor: simulation.projectedFloor,
      end: planEnd,
      days: horizon,
    }),
    simulation.activeCount > 0
      ? text("simulator.chartCompare", {
          floor: simulation.baselineFloor,
          end: bareEnd,
          days: horizon,
        })
      : null,
  ]
    .filter(Boolean)
    .join(" ");
  return (
    <figure className="shadow-chart-figure">
      <svg
        className="shadow-chart"
        viewBox={`0 0 ${WIDTH} ${HEIGHT}`}
        role="img"
        aria-label={summary}
        data-horizon={horizon}
      >
        <rect
          className="shadow-chart__band"
          x={PAD.left}
          y={bandTop}
          width={WIDTH - PAD.left - PAD.right}
          height={bandHeight}
        />
        {simulation.activeCount > 0 && (
          <path className="shadow-chart__bare" d={pathOf(simulation.doNothing)} />
        )}
        <path className="shadow-chart__plan" d={pathOf(simulation.withPlan)} />
        <text className="shadow-chart__axis" x={PAD.left} y={HEIGHT - 4}>
          {text("simulator.today")}
        </text>
        <text className="shadow-chart__axis" x={WIDTH - PAD.right} y={HEIGHT - 4} textAnchor="end">
          {text("simulator.day", { n: horizon })}
        </text>
      </svg>
      <figcaption className="shadow-muted">{summary}</figcaption>
    </figure>
  );
}
