import { useId } from "react";
import type { SanctuaryLabels } from "../model/labels";
import type { NavLegend as Legend } from "./use-nav-legend";

const LINES = ["brief", "sanctuary", "care", "guardian"] as const;

export function NavLegend({ legend, labels }: { legend: Legend; labels: SanctuaryLabels }) {
  const titleId = useId();
  if (!legend.shown) return null;
  return (
    <section className="nav-legend" aria-labelledby={titleId}>
      <p className="nav-legend__eyebrow">{labels.legend.eyebrow}</p>
      <h2 id={titleId}>{labels.legend.title}</h2>
      <ul>
        {LINES.map((line) => (
          <li key={line}>{labels.legend[line]}</li>
        ))}
      </ul>
      <button type="button" className="button" onClick={legend.dismiss}>
        {labels.legend.dismiss}
      </button>
    </section>
  );
}
