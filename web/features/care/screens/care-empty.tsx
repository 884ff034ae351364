import { Link } from "react-router";
import type { CareAction } from "../engine/actions";
import type { CareEmptyState } from "./empty-state";
import type { CareScreenText } from "./use-care-screen-text";

interface CareEmptyProps {
  state: Exclude<CareEmptyState, { kind: "loading" } | { kind: "error" }>;
  onShowAll: () => void;
  text: CareScreenText;
}

const CAPTURE_HREF = "/capture";

export function CareEmpty({ state, onShowAll, text }: CareEmptyProps) {
  if (state.kind === "no-specimens")
    return (
      <section className="care-empty">
        <h2>{text("empty.noPlantsTitle")}</h2>
        <p>{text("empty.noPlantsBody")}</p>
        <Link className="button button--primary" to={CAPTURE_HREF}>
          {text("empty.addPlant")}
        </Link>
      </section>
    );
  if (state.kind === "caught-up")
    return (
      <section className="care-empty">
        <p className="care-empty__eyebrow">{text("empty.caughtUpEyebrow")}</p>
        <h2>{text("empty.caughtUpTitle")}</h2>
        <p>{text("empty.caughtUpBody")}</p>
      </section>
    );
  const type: CareAction = state.type;
  return (
    <section className="care-empty">
      <h2>{text(`empty.typeTitle.${type}`)}</h2>
      <p>{text("empty.typeBody")}</p>
      <button type="button" className="button" onClick={onShowAll}>
        {text("empty.showAll")}
      </button>
    </section>
  );
}
