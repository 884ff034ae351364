import { formatAcquired } from "@core/i18n/dates";
import { useShadowText } from "@features/shadow";
import type { Specimen } from "../model/specimen";
import { SpecimenIdentificationSlot } from "./specimen-card-slots";
import { SpecimenLineage } from "./specimen-lineage";

/** The About tab: what the plant is, where it came from and its family tree. */
export function SpecimenAboutTab({ specimen, nowMs }: { specimen: Specimen; nowMs: number }) {
  const text = useShadowText();
  const dash = text("about.unknown");
  const pets =
    specimen.pet_friendly === null
      ? dash
      : text(specimen.pet_friendly ? "about.petFriendly" : "about.petToxic");
  const facts: [string, string][] = [
    [text("about.species"), specimen.species ?? dash],
    [text("about.commonName"), specimen.common_name ?? dash],
    [text("about.family"), specimen.family ?? dash],
    [text("about.acquired"), formatAcquired(specimen.acquired_at)],
    [text("about.light"), specimen.light_requirement ?? dash],
    [text("about.humidity"), specimen.humidity_preference ?? dash],
    [text("about.petSafe"), specimen.pet_notes ? `${pets} · ${specimen.pet_notes}` : pets],
  ];
  return (
    <div className="specimen-about">
      <section className="specimen-section" aria-labelledby="about-title">
        <h2 id="about-title">{text("about.title")}</h2>
        <dl className="specimen-summary">
          {facts.map(([label, value]) => (
            <div key={label}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
        {specimen.care_notes && (
          <>
            <h3>{text("about.careNotes")}</h3>
            <p>{specimen.care_notes}</p>
          </>
        )}
      </section>
      <SpecimenLineage specimen={specimen} nowMs={nowMs} />
      <SpecimenIdentificationSlot specimen={specimen} />
    </div>
  );
}
