import { useMemo } from "react";
import { useGrowthHistory } from "../data/growth";
import { growthPlot, type PlotBox } from "../model/growth-plot";
import { buildGrowthSeries, withLiveVitality, type GrowthSeriesLine } from "../model/trend";
import { useShadowText, type ShadowText } from "../shadow-text";

const BOX: PlotBox = { width: 240, height: 64, pad: 4 };

const signed = (value: number) => (value >= 0 ? `+${value}` : `${value}`);
const rounded = (value: number) => Math.round(value * 10) / 10;

interface CurveProps {
  label: string;
  line: GrowthSeriesLine;
  unit: string;
  text: ShadowText;
}

/** One series drawn over the calendar; its sentence is the drawing's text alternative. */
function GrowthCurve({ label, line, unit, text }: CurveProps) {
  const plot = useMemo(() => growthPlot(line, BOX), [line]);
  const first = text(unit, { value: rounded(line.first) });
  const last = text(unit, { value: rounded(line.last) });
  const delta = signed(rounded(line.delta));
  const summary = text("growth.chart", {
    label,
    first,
    last,
    delta,
    from: line.values[0]?.on ?? "",
    to: line.values[line.values.length - 1]?.on ?? "",
  });
  return (
    <figure className="shadow-growth">
      <figcaption>
        <strong>{label}</strong>{" "}
        <span>
          {first} → {last} ({delta})
        </span>
      </figcaption>
      <svg
        className="shadow-chart shadow-chart--growth"
        viewBox={`0 0 ${BOX.width} ${BOX.height}`}
        role="img"
        aria-label={summary}
      >
        <path className="shadow-chart__plan" d={plot.path} />
      </svg>
    </figure>
  );
}

/** How the plant has grown over its snapshots, with today's live vitality as the last point. */
export function GrowthCurves({ plantId, live }: { plantId: string; live: number | null }) {
  const text = useShadowText();
  const history = useGrowthHistory(plantId);
  const series = useMemo(() => {
    const today = new Date().toISOString().slice(0, 10);
    return buildGrowthSeries(withLiveVitality(history.data ?? [], live, today));
  }, [history.data, live]);
  const curves = (
    [
      [text("growth.height"), series.height, "growth.cm"],
      [text("growth.leaves"), series.leaves, "growth.count"],
      [text("growth.vitality"), series.vitality, "growth.count"],
    ] as const
  ).flatMap(([label, line, unit]) => (line ? [{ label, line, unit }] : []));
  if (curves.length === 0) return null;
  return (
    <section className="shadow-card" aria-labelledby="growth-title">
      <h2 id="growth-title">{text("growth.title")}</h2>
      {series.firstOn && series.lastOn && (
        <p className="shadow-muted">
          {text("growth.span", { from: series.firstOn, to: series.lastOn, count: series.count })}
        </p>
      )}
      {curves.map((curve) => (
        <GrowthCurve key={curve.label} {...curve} text={text} />
      ))}
    </section>
  );
}
