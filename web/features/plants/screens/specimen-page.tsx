import { Link, useSearchParams } from "react-router";
import {
  SPECIMEN_TABS,
  specimenTabOf,
  useDigitalShadow,
  useGrowthHistory,
  useJournalLogs,
} from "@features/shadow";
import { isSpecimenId, useSpecimen } from "../data/specimen-read";
import { specimenLoadState } from "./specimen-load-state";
import { SpecimenRecord } from "./specimen-record";
import { useSpecimensText } from "./use-specimens-text";
import "./specimen-screens.css";

/** One plant's page at `/specimen/<id>`: its load states, then the record. */
export function SpecimenPage({ id }: { id: string | null | undefined }) {
  const { text } = useSpecimensText();
  const validId = isSpecimenId(id) ? id : null;
  const query = useSpecimen(validId);
  // The record reads the shadow and the care log as soon as it shows, and the Shadow tab its
  // growth; asking for them alongside the specimen saves a round trip after the specimen answers.
  const shadowTab = specimenTabOf(useSearchParams()[0].get("tab"), SPECIMEN_TABS) === "shadow";
  useDigitalShadow(validId);
  useJournalLogs(validId);
  useGrowthHistory(shadowTab ? validId : null);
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
