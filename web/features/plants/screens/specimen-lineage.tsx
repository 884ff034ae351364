import { Link } from "react-router";
import { buildLineage, hasLineage, useShadowText, type LineageNode } from "@features/shadow";
import { useSanctuary } from "../data/sanctuary";
import { useEditSpecimenMetadata } from "../data/edit-metadata";
import { isPropagating, propagationStage } from "../model/propagation";
import type { Specimen } from "../model/specimen";
import { specimenDisplayName } from "./specimen-name";

const nodeOf = (specimen: Specimen, fallbackName: string): LineageNode => ({
  id: specimen.id,
  parentId: specimen.parent_id,
  name: specimenDisplayName(specimen, fallbackName),
  species: specimen.species,
  vitality: specimen.vitality_score,
  image: specimen.image_url,
  method: specimen.propagated_via,
  outcome: specimen.propagation_outcome,
});

function LineageList({ nodes }: { nodes: readonly LineageNode[] }) {
  const text = useShadowText();
  return (
    <ul className="specimen-lineage__nodes">
      {nodes.map((node) => (
        <li key={node.id}>
          <Link to={`/specimen/${node.id}`}>{node.name}</Link>
          {node.vitality !== null && (
            <span className="specimen-section__empty">
              {" · "}
              {text("lineage.vitality", { value: Math.round(node.vitality) })}
            </span>
          )}
          {node.outcome === "failed" && (
            <span className="specimen-section__empty">
              {" · "}
              {text("lineage.failed")}
            </span>
          )}
        </li>
      ))}
    </ul>
  );
}

/** A young plant's rooting or germination, and the user's verdict on it. */
function PropagationStagePanel({ specimen, nowMs }: { specimen: Specimen; nowMs: number }) {
  const text = useShadowText();
  const save = useEditSpecimenMetadata();
  const stage = propagationStage(specimen, nowMs);
  if (specimen.archived_at !== null || !stage || !isPropagating(stage)) return null;
  const mark = (outcome: "rooted" | "failed") =>
    save.mutate({ plantId: specimen.id, patch: { propagationOutcome: outcome } });
  return (
    <div className="specimen-lineage__stage">
      <p>
        <strong>
          {text(stage.phase === "germinating" ? "lineage.germinating" : "lineage.rooting", {
            day: stage.daysIn + 1,
            window: stage.windowDays,
          })}
        </strong>
      </p>
      <p className="specimen-section__empty">
        {text("lineage.hint", { window: stage.windowDays })}
      </p>
      <div className="specimen-section__head">
        <button
          type="button"
          className="button button--primary"
          disabled={save.isPending}
          onClick={() => mark("rooted")}
        >
          {text("lineage.tookIt")}
        </button>
        <button
          type="button"
          className="button"
          disabled={save.isPending}
          onClick={() => mark("failed")}
        >
          {text("lineage.didNotTake")}
        </button>
      </div>
      {save.isError && <p role="alert">{text("lineage.saveFailed")}</p>}
    </div>
  );
}

/** The family tree: the plants this one was grown from, and the cuttings taken from it. */
export function SpecimenLineage({ specimen, nowMs }: { specimen: Specimen; nowMs: number }) {
  const text = useShadowText();
  const sanctuary = useSanctuary();
  const fallbackName = text("landscape.fallbackName");
  let body;
  if (sanctuary.isPending && !sanctuary.isError) {
    body = <p role="status">{text("lineage.loading")}</p>;
  } else if (!sanctuary.data) {
    body = <p role="alert">{text("lineage.loadFailed")}</p>;
  } else {
    const nodes = sanctuary.data.map((plant) => nodeOf(plant, fallbackName));
    if (!nodes.some((node) => node.id === specimen.id)) nodes.push(nodeOf(specimen, fallbackName));
    const lineage = buildLineage(nodes, specimen.id);
    body = hasLineage(lineage) ? (
      <>
        {lineage.ancestors.length > 0 && (
          <div>
            <h3>{text("lineage.grownFrom")}</h3>
            {lineage.truncatedAncestors && (
              <p className="specimen-section__empty">{text("lineage.truncated")}</p>
            )}
            <LineageList nodes={lineage.ancestors} />
          </div>
        )}
        {lineage.children.length > 0 && (
          <div>
            <h3>{text("lineage.cuttings", { n: lineage.children.length })}</h3>
            <LineageList nodes={lineage.children} />
          </div>
        )}
      </>
    ) : (
      <p className="specimen-section__empty">{text("lineage.empty")}</p>
    );
  }
  return (
    <section className="specimen-section" aria-labelledby="lineage-title">
      <h2 id="lineage-title">{text("lineage.title")}</h2>
      <PropagationStagePanel specimen={specimen} nowMs={nowMs} />
      {body}
    </section>
  );
}
