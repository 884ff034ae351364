import { formatRelativeShort } from "@core/i18n/dates";
import type { Specimen } from "@features/plants";
import type { DigitalShadow } from "../data/digital-shadow";
import { ACTION_DEFS, actionDesc, actionImpactLine, signedPoints } from "../simulator/presentation";
import { SCENARIO_HORIZONS, type ScenarioResult } from "../simulator/scenario";
import { useShadowScenarioState, useShadowSim } from "../simulator/use-shadow-sim";
import { useShadowText, type ShadowText } from "../shadow-text";
import { ForesightPendingCard } from "./foresight-card";
import { ScenarioChart } from "./scenario-chart";
import "./shadow.css";

interface SimulatorProps {
  specimen: Specimen;
  name: string;
  shadow: DigitalShadow | undefined;
  loading: boolean;
  failed: boolean;
  lastWateredAt: string | null;
  /** Opens the hydrate dialog; the call to action is left out without it. */
  onHydrate?: () => void;
}

function legendOf(simulation: ScenarioResult, onlyWater: boolean, text: ShadowText): string {
  if (simulation.activeCount === 0) return text("simulator.doNothing");
  if (onlyWater && simulation.onSchedule) return text("simulator.onCycle");
  return text("simulator.withPlan");
}

/** The Shadow tab's care-scenario simulator: everything here is computed on the page. */
export function SpecimenShadowSimulator({
  specimen,
  name,
  shadow,
  loading,
  failed,
  lastWateredAt,
  onHydrate,
}: SimulatorProps) {
  const text = useShadowText();
  const { actions, horizon, toggle, setHorizon } = useShadowScenarioState();
  const { foresight, readings, input, simulation } = useShadowSim({
    shadow,
    plant: specimen,
    lastWateredAt,
    actions,
    horizon,
  });
  if (loading)
    return (
      <p role="status" className="shadow-muted">
        {text("simulator.loading")}
      </p>
    );
  if (failed) return <p className="shadow-muted">{text("simulator.unavailable")}</p>;
  if (!input || !simulation) return <ForesightPendingCard />;

  const calibratedAt = foresight?.calibratedAt ?? shadow?.vitalityScoreUpdatedAt ?? null;
  const hasRationale = Boolean(foresight?.rationale);
  const onlyWater = actions.water && simulation.activeCount === 1;
  const legend = legendOf(simulation, onlyWater, text);
  const archived = specimen.archived_at !== null;
  const { kind } = simulation.recommendation;
  const confidence = foresight?.moisture?.wateringConfidence ?? null;
  const nutrients = readings.nutritionStatus;
  const nutrientsAfter = actions.feed && nutrients === "depleted" ? "normal" : nutrients;
  const showLight = readings.lightVerdict !== null || actions.light;
  const lightNow =
    readings.lightVerdict && readings.lightVerdict !== "insufficient" ? "bright" : "low";

  return (
    <section className="shadow-card" aria-labelledby="shadow-sim-title">
      <header>
        <h2 id="shadow-sim-title">{text("simulator.title")}</h2>
        <p className="shadow-muted">
          {calibratedAt
            ? text("simulator.synced", { rel: formatRelativeShort(calibratedAt) })
            : text("simulator.live")}
          {" · "}
          {text("simulator.subtitle")}
        </p>
      </header>

      {!hasRationale && (
        <dl className="shadow-facts">
          <dt>{text("simulator.dryDown")}</dt>
          <dd>
            {text("simulator.dryDownRate", {
              rate: Math.abs(input.dailyDepletionPct || 6).toFixed(1),
            })}
          </dd>
          {simulation.cycleDays !== null && (
            <>
              <dt>{text("simulator.waterCycle")}</dt>
              <dd>{text("simulator.cycleDays", { n: Math.round(simulation.cycleDays) })}</dd>
            </>
          )}
        </dl>
      )}

      <div className="shadow-rings">
        <p className="shadow-ring">
          <span className="shadow-muted">{text("simulator.now")}</span>
          <strong>{Math.round(input.nowVitality)}</strong>
        </p>
        <p className="shadow-ring">
          <span className="shadow-muted">
            {simulation.onSchedule ? text("simulator.onPlan") : text("simulator.projected")}
          </span>
          <strong>{simulation.projectedFloor}</strong>
          <span className="shadow-muted">
            {text("simulator.horizonDelta", { delta: signedPoints(simulation.delta), n: horizon })}
          </span>
        </p>
        {simulation.baselineFloor !== simulation.projectedFloor && (
          <p className="shadow-ring shadow-muted">
            {text("simulator.unattended", {
              score: simulation.baselineFloor,
              delta: signedPoints(simulation.baselineDelta),
            })}
          </p>
        )}
      </div>

      <div className="shadow-choice" role="group" aria-label={text("simulator.horizonLabel")}>
        {SCENARIO_HORIZONS.map((days) => (
          <button
            key={days}
            type="button"
            className="button"
            aria-pressed={horizon === days}
            onClick={() => setHorizon(days)}
          >
            {text("simulator.horizon", { n: days })}
          </button>
        ))}
      </div>

      <ul className="shadow-toggles" aria-label={text("simulator.actionsLabel")}>
        {ACTION_DEFS.map(({ id, labelKey }) => (
          <li key={id}>
            <button
              type="button"
              className="button shadow-toggle"
              aria-pressed={actions[id]}
              onClick={() => toggle(id)}
            >
              <strong>{text(labelKey)}</strong>
              <span>{actionDesc(id, simulation.cycleDays, text)}</span>
              <span className="shadow-muted">{actionImpactLine(simulation.impacts[id], text)}</span>
            </button>
          </li>
        ))}
      </ul>

      <div>
        <h3>{text("simulator.chartTitle")}</h3>
        <p className="shadow-muted">{text("simulator.chartCaption", { days: horizon })}</p>
        <p className="shadow-muted">
          {legend} · {text("simulator.bandLabel", { min: simulation.band.min })}
        </p>
        <ScenarioChart simulation={simulation} horizon={horizon} legend={legend} text={text} />
      </div>

      {simulation.pulses.length > 0 && (
        <div>
          <h3>{text("simulator.events")}</h3>
          <ul>
            {simulation.pulses.map((pulse) => (
              <li
                key={`${pulse.kind}-${pulse.day}`}
                className={`shadow-tone--${pulse.tone === "hydration" ? "primary" : pulse.tone}`}
              >
                {text("simulator.eventDay", { n: pulse.day })}:{" "}
                {text(`simulator.pulse.${pulse.kind}`)}
              </li>
            ))}
          </ul>
        </div>
      )}

      <div>
        <h3>{text("simulator.environment")}</h3>
        <dl className="shadow-facts">
          <dt>{text("simulator.soilMoisture")}</dt>
          <dd>
            {Math.round(input.virtualMoisture ?? 100)}% → {simulation.endMoisture}%
          </dd>
          {readings.humidity !== null && (
            <>
              <dt>{text("simulator.humidity")}</dt>
              <dd>
                {Math.round(readings.humidity)}% →{" "}
                {actions.mist
                  ? Math.min(60, Math.round(readings.humidity) + 11)
                  : Math.round(readings.humidity)}
                %
              </dd>
            </>
          )}
          {nutrients &&
            Object.hasOwn({ depleted: 1, normal: 1, rich: 1, excess: 1 }, nutrients) && (
              <>
                <dt>{text("simulator.nutrients")}</dt>
                <dd>
                  {text(`simulator.nutrientLevel.${nutrients}`)} →{" "}
                  {text(`simulator.nutrientLevel.${nutrientsAfter}`)}
                </dd>
              </>
            )}
          {showLight && (
            <>
              <dt>{text("simulator.light")}</dt>
              <dd>
                {text(`simulator.lightLevel.${lightNow}`)} →{" "}
                {text(`simulator.lightLevel.${actions.light ? "brighter" : lightNow}`)}
              </dd>
            </>
          )}
        </dl>
      </div>

      {!hasRationale && confidence !== null && (
        <div>
          <h3>{text("simulator.freshnessLabel")}</h3>
          <p>{text("simulator.freshness", { pct: Math.round(confidence * 100) })}</p>
          <p className="shadow-muted">
            {calibratedAt
              ? text("simulator.freshnessNote", { rel: formatRelativeShort(calibratedAt) })
              : text("simulator.freshnessNoteBare")}
          </p>
        </div>
      )}

      <div className="shadow-card" aria-live="polite">
        <h3>{text(`simulator.recommendation.${kind}Title`)}</h3>
        <p>
          {text(`simulator.recommendation.${kind}`, {
            name,
            score: simulation.recommendation.projectedFloor,
          })}
        </p>
        {!archived && onHydrate && kind !== "maintain" && (
          <button type="button" className="button button--primary" onClick={onHydrate}>
            {kind === "decline"
              ? text("simulator.recommendation.hydrateNow")
              : text("simulator.recommendation.applyPlan")}
          </button>
        )}
      </div>
    </section>
  );
}
