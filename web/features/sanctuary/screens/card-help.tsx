import { useId, useState } from "react";
import type { SanctuaryLabels } from "../model/labels";

/** What the three readings of a card mean, folded away until asked for. */
export function CardHelp({ labels }: { labels: SanctuaryLabels }) {
  const [open, setOpen] = useState(false);
  const panelId = useId();
  return (
    <div className="card-help">
      <button
        type="button"
        className="button button--quiet"
        aria-expanded={open}
        aria-controls={panelId}
        onClick={() => setOpen((shown) => !shown)}
      >
        {labels.help.toggle}
      </button>
      <ul id={panelId} hidden={!open}>
        <li>{labels.help.health}</li>
        <li>{labels.help.moisture}</li>
        <li>{labels.help.watered}</li>
      </ul>
    </div>
  );
}
