import { Sun } from "lucide-react";
import { lightCardView } from "../model/light-card";
import type { Specimen } from "../model/specimen";
import { useSpecimensText } from "./use-specimens-text";

/**
 * The light the plant asks for against what its photos and the model say it gets. Suggested
 * moves between the user's places come with the light check; until then the card speaks from
 * the photo verdict and the model's placement hint alone.
 */
export function SpecimenLightCard({
  specimen,
}: {
  specimen: Pick<Specimen, "shadow_state" | "light_requirement">;
}) {
  const { text, words } = useSpecimensText();
  const view = lightCardView({ specimen, words: words.light });
  const wants = specimen.light_requirement ?? text("light.unknown");
  return (
    <section
      className={`specimen-section light-card${view.needsAttention ? " light-card--attention" : ""}`}
      aria-labelledby="specimen-light-title"
    >
      <h2 id="specimen-light-title">
        <Sun aria-hidden="true" />
        {text("light.title")}
      </h2>
      <p className="light-card__reading">
        {view.warning ? (
          <span className="light-card__warning">{view.warning}</span>
        ) : (
          <span>{wants}</span>
        )}
        <span className="light-card__note"> · {view.note}</span>
      </p>
      {view.problem && <p className="light-card__problem">{view.problem}</p>}
      {view.advice && <p className="light-card__advice">{view.advice}</p>}
      {view.showFeedback && view.feedback && (
        <p className="light-card__feedback">{view.feedback}</p>
      )}
    </section>
  );
}
