import { Link } from "react-router";
import { isSpecimenId, useSpecimen } from "../data/specimen-read";
import { specimenLoadState } from "./specimen-load-state";
import { SpecimenRecord } from "./specimen-record";
import { useSpecimensText } from "./use-specimens-text";
import "./specimen-screens.css";

/** One plant's page at `/specimen/<id>`: its load states, then the record. */
export function SpecimenPage({ id }: { id: string | null | undefined }) {
  const { text } = useSpecimensText();
  const query = useSpecimen(isSpecimenId(id) ? id : null);
  const state = specimenLoadState(id, query);

  if (state === "ready" && query.data) return <SpecimenRecord specimen={query.data} />;
  if (state === "loading")
    return (
      <div className="loading-state" role="status">
        <span className="spinner" aria-hidden="true" />
        <p>{text("load.loading")}</p>
      </div>
    );
  const missing = state === "not-found";
  return (
    <section className="specimen-missing">
      <h1>{missing ? text("load.notFoundTitle") : text("load.failedTitle")}</h1>
      <p>{missing ? text("load.notFoundBody") : text("load.failedBody")}</p>
      {missing ? (
        <Link className="button" to="/sanctuary">
          {text("sanctuary.title")}
        </Link>
      ) : (
        <button
          type="button"
          className="button button--primary"
          disabled={query.isFetching}
          onClick={() => void query.refetch()}
        >
          {text("load.retry")}
        </button>
      )}
    </section>
  );
}
