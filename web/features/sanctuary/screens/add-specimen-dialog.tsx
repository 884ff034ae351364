import { useId, useMemo, useState } from "react";
import { Link, useNavigate } from "react-router";
import { fillTemplate } from "@core/i18n/fill-template";
import { placeNameKey, type Zone } from "@features/places";
import { ModalDialog } from "@features/plants";
import type { SanctuaryLabels } from "../model/labels";
import { afterZoneChosen, lastZoneId, ZONES_SETUP_HREF } from "./add-flow";

interface AddSpecimenDialogProps {
  /** Undefined while the zones are still being read. */
  zones: readonly Zone[] | undefined;
  labels: SanctuaryLabels;
  onClosed(): void;
}

/** "New specimen": first where it lives, then what it is. */
export function AddSpecimenDialog({ zones, labels, onClosed }: AddSpecimenDialogProps) {
  const titleId = useId();
  const [closing, setClosing] = useState(false);
  return (
    <ModalDialog
      labelledBy={titleId}
      closing={closing}
      onCancel={() => setClosing(true)}
      onClosed={onClosed}
      className="add-specimen-dialog"
    >
      <h2 id={titleId}>{labels.add.title}</h2>
      {zones === undefined ? (
        <p role="status">{labels.loading}</p>
      ) : (
        <ZoneStep zones={zones} labels={labels} onCancel={() => setClosing(true)} />
      )}
    </ModalDialog>
  );
}

interface ZoneStepProps {
  zones: readonly Zone[];
  labels: SanctuaryLabels;
  onCancel(): void;
}

function ZoneStep({ zones, labels, onCancel }: ZoneStepProps) {
  const navigate = useNavigate();
  const [query, setQuery] = useState("");
  const [chosenId, setChosenId] = useState<string | null>(() => {
    const last = lastZoneId();
    return zones.some((zone) => zone.id === last) ? last : null;
  });
  const shown = useMemo(() => {
    const wanted = placeNameKey(query);
    return wanted ? zones.filter((zone) => placeNameKey(zone.name).includes(wanted)) : zones;
  }, [zones, query]);
  const chosen = zones.find((zone) => zone.id === chosenId) ?? null;

  if (zones.length === 0)
    return (
      <>
        <p>{labels.add.noZones}</p>
        <div className="add-specimen-dialog__actions">
          <button type="button" className="button button--quiet" onClick={onCancel}>
            {labels.add.cancel}
          </button>
          <Link className="button button--primary" to={ZONES_SETUP_HREF}>
            {labels.add.setUpZones}
          </Link>
        </div>
      </>
    );
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault();
        if (chosen) void navigate(afterZoneChosen(chosen));
      }}
    >
      <fieldset className="add-specimen-dialog__zones">
        <legend>{labels.add.zoneStep}</legend>
        <input
          type="search"
          aria-label={labels.add.searchZones}
          placeholder={labels.add.searchZones}
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        {shown.length === 0 ? (
          <p role="status">{fillTemplate(labels.add.noZoneMatch, { query: query.trim() })}</p>
        ) : (
          shown.map((zone) => (
            <label key={zone.id} className="add-specimen-dialog__zone">
              <input
                type="radio"
                name="zone"
                value={zone.id}
                checked={zone.id === chosenId}
                onChange={() => setChosenId(zone.id)}
              />
              <span>{zone.name}</span>
            </label>
          ))
        )}
      </fieldset>
      <div className="add-specimen-dialog__actions">
        <button type="button" className="button button--quiet" onClick={onCancel}>
          {labels.add.cancel}
        </button>
        <button type="submit" className="button button--primary" disabled={!chosen}>
          {labels.add.continue}
        </button>
      </div>
    </form>
  );
}
