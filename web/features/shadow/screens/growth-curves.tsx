import { Fragment, useMemo } from "react";
import { useGrowthHistory } from "../data/growth";
import { buildGrowthSeries, withLiveVitality, type GrowthSeriesLine } from "../model/trend";
import { useShadowText } from "../shadow-text";

const signed = (value: number) => (value >= 0 ? `+${value}` : `${value}`);
const rounded = (value: number) => Math.round(value * 10) / 10;

/** How the plant has grown over its snapshots, with today's live vitality as the last point. */
export function GrowthCurves({ plantId, live }: { plantId: string; live: number | null }) {
  const text = useShadowText();
  const history = useGrowthHistory(plantId);
  const series = useMemo(() => {
    const today = new Date().toISOString().slice(0, 10);
    return buildGrowthSeries(withLiveVitality(history.data ?? [], live, today));
  }, [history.data, live]);
  const lines: [string, GrowthSeriesLine | null, string][] = [
    [text("growth.height"), series.height, "growth.cm"],
    [text("growth.leaves"), series.leaves, "growth.count"],
    [text("growth.vitality"), series.vitality, "growth.count"],
  ];
  const shown = lines.filter(([, line]) => line !== null);
  if (shown.length === 0) return null;
  return (
    <section className="shadow-card" aria-labelledby="growth-title">
      <h2 id="growth-title">{text("growth.title")}</h2>
      {series.firstOn && series.lastOn && (
        <p className="shadow-muted">
          {text("growth.span", { from: series.firstOn, to: series.lastOn, count: series.count })}
        </p>
      )}
      <dl className="shadow-facts">
        {shown.map(([label, line, unit]) => (
          <Fragment key={label}>
            <dt>{label}</dt>
            <dd>
              {text(unit, { value: rounded((line as GrowthSeriesLine).first) })} →{" "}
              {text(unit, { value: rounded((line as GrowthSeriesLine).last) })} (
              {signed(rounded((line as GrowthSeriesLine).delta))})
            </dd>
          </Fragment>
        ))}
      </dl>
    </section>
  );
}
