import type { ScheduleRationale } from "../model/foresight";
import { rationaleView } from "../model/rationale";
import { useShadowText } from "../shadow-text";
import "./shadow.css";

/** Why the watering schedule is what it is: the evidence, the rate and how sure the model is. */
export function ScheduleRationaleCard({ rationale }: { rationale: ScheduleRationale }) {
  const text = useShadowText();
  const view = rationaleView(rationale, text);
  return (
    <section className="shadow-card" aria-labelledby="rationale-title">
      <h2 id="rationale-title">{text("rationale.title")}</h2>
      <dl className="shadow-facts">
        <dt>{view.source}</dt>
        <dd>
          {text("rationale.rateLabel")}
          {view.rate ? ` ${view.rate}` : ""}
        </dd>
        {view.confidence && (
          <>
            <dt>{view.confidenceLabel}</dt>
            <dd>{view.confidence}</dd>
          </>
        )}
      </dl>
      <p className="shadow-muted">{view.evidence}</p>
      {view.learned && <p>{view.learned}</p>}
      {view.footer.map((line) => (
        <p key={line} className="shadow-muted">
          {line}
        </p>
      ))}
    </section>
  );
}
