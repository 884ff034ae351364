import { useId } from "react";
import type { DormancyView } from "@features/care";
import { dormancyCardText, useShadowText } from "@features/shadow";

/** A resting plant's card: why its care eased, and when it picks up again. */
export function SpecimenDormancy({
  dormancy,
  dormantSeasons,
}: {
  dormancy: DormancyView;
  dormantSeasons: readonly string[] | null;
}) {
  const text = useShadowText();
  const titleId = useId();
  const card = dormancyCardText(dormancy, dormantSeasons, text);
  return (
    <section className="specimen-section" aria-labelledby={titleId}>
      <h2 id={titleId}>{card.title}</h2>
      <p>{card.line}</p>
      <details>
        <summary>{card.why}</summary>
        <p>{card.body}</p>
      </details>
    </section>
  );
}
