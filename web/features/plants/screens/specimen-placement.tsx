import { useLocations } from "@features/places";
import { resolveSpecimenPlacement } from "../model/placement";
import type { Specimen } from "../model/specimen";
import { useSpecimensText } from "./use-specimens-text";

/** The room or outdoor spot the plant lives in, by the zone its location names. */
export function SpecimenPlacement({ specimen }: { specimen: Pick<Specimen, "dna" | "location"> }) {
  const { text } = useSpecimensText();
  const zones = useLocations();
  const { placement, room } = resolveSpecimenPlacement(specimen.dna, zones.data ?? []);
  const where = room?.name ?? specimen.location ?? text("placement.unassigned");
  return (
    <section className="specimen-section" aria-labelledby="specimen-placement-title">
      <h2 id="specimen-placement-title">{text("placement.title")}</h2>
      <dl className="specimen-facts">
        <div>
          <dt>{text("placement.room")}</dt>
          <dd>
            {where}
            {placement && (
              <span className="specimen-facts__aside"> · {text(`placement.${placement}`)}</span>
            )}
          </dd>
        </div>
      </dl>
    </section>
  );
}
