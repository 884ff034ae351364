import { formatRelativeLong } from "@core/i18n/dates";
import type { ShadowForesight } from "../model/foresight";
import { useShadowText } from "../shadow-text";
import "./shadow.css";

export function ForesightPendingCard() {
  const text = useShadowText();
  return (
    <section className="shadow-card" aria-labelledby="foresight-pending-title">
      <h2 id="foresight-pending-title">{text("foresight.pendingTitle")}</h2>
      <p className="shadow-muted">{text("foresight.pendingBody")}</p>
    </section>
  );
}

const known = (value: number | null) => (value === null ? "—" : String(Math.round(value)));

export function GrowthProjectionCard({
  growth,
}: {
  growth: NonNullable<ShadowForesight["growth"]>;
}) {
  const text = useShadowText();
  return (
    <div>
      <h3>
        {growth.days !== null
          ? text("foresight.growthDays", { days: growth.days })
          : text("foresight.growth")}
      </h3>
      <dl className="shadow-facts">
        {growth.toHeight !== null && (
          <>
            <dt>{text("foresight.height")}</dt>
            <dd>
              {text("foresight.heightValue", {
                from: known(growth.fromHeight),
                to: known(growth.toHeight),
              })}
            </dd>
          </>
        )}
        {growth.toLeaves !== null && (
          <>
            <dt>{text("foresight.leaves")}</dt>
            <dd>
              {text("foresight.leavesValue", {
                from: known(growth.fromLeaves),
                to: known(growth.toLeaves),
              })}
            </dd>
          </>
        )}
      </dl>
      {growth.confidence !== null && (
        <p>
          {text("foresight.confidence", {
            pct: Math.round(growth.confidence <= 1 ? growth.confidence * 100 : growth.confidence),
          })}
        </p>
      )}
      <p className="shadow-muted">
        {growth.on
          ? text("foresight.projectedFor", { when: formatRelativeLong(growth.on) })
          : text("foresight.estimate")}
      </p>
    </div>
  );
}

/** What the model expects next: growth, risk, opportunity and a better place. */
export function ForesightCard({ foresight }: { foresight: ShadowForesight | null }) {
  const text = useShadowText();
  if (!foresight) return <ForesightPendingCard />;
  const { growth, risk, opportunity, placement, prognosis } = foresight;
  if (!growth && !risk && !opportunity && !placement && !prognosis) return null;
  return (
    <section className="shadow-card" aria-labelledby="foresight-title">
      <h2 id="foresight-title">{text("foresight.title")}</h2>
      {prognosis && (
        <p>
          <strong>{text("foresight.prognosis")}</strong> {prognosis}
        </p>
      )}
      {growth && <GrowthProjectionCard growth={growth} />}
      <dl className="shadow-facts">
        {risk && (
          <>
            <dt>{text("foresight.risk")}</dt>
            <dd>{risk}</dd>
          </>
        )}
        {opportunity && (
          <>
            <dt>{text("foresight.opportunity")}</dt>
            <dd>{opportunity}</dd>
          </>
        )}
      </dl>
      {placement && (
        <>
          <p>
            {placement.current
              ? text("foresight.placement", { zone: placement.zone, current: placement.current })
              : text("foresight.placementHere", { zone: placement.zone })}
          </p>
          {placement.currentScore !== null && placement.suggestedScore !== null && (
            <p className="shadow-muted">
              {text("foresight.placementScores", {
                current: Math.round(placement.currentScore),
                zone: placement.zone,
                suggested: Math.round(placement.suggestedScore),
              })}
            </p>
          )}
        </>
      )}
    </section>
  );
}
