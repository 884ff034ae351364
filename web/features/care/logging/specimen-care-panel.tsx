// The care a specimen's page offers, in the pieces that page places: its care buttons, the soil
// check beside the hydration reading, "Log past care" in the journal and the question before a
// journal entry is removed. The history itself is the journal's; these only write.
import { useState } from "react";
import type { Specimen } from "@features/plants";
import { useCareSettings } from "../data/care-settings";
import { careIntervalDays, roundCareDays } from "../engine/intent";
import { ConfirmNourishDialog } from "./confirm-nourish-dialog";
import { ConfirmRepotDialog } from "./confirm-repot-dialog";
import { DeleteCareLogDialog } from "./delete-care-log-dialog";
import { LogPastCareSheet } from "./log-past-care-sheet";
import { SoilCheckDialog } from "./soil-check-dialog";
import { SpecimenHydrateIntent } from "../screens/specimen-hydrate-intent";
import { useCareLoggingWords } from "./use-care-logging-words";

/** Hydrate, nourish and repot, each through its dialog. */
export function SpecimenCareButtons({ specimen }: { specimen: Specimen }) {
  const { panel } = useCareLoggingWords();
  const { careIntent } = useCareSettings();
  const [dialog, setDialog] = useState<"hydrate" | "nourish" | "repot" | null>(null);
  const closed = () => setDialog(null);

  const button = (kind: "hydrate" | "nourish" | "repot", label: string) => (
    <button type="button" className="button" onClick={() => setDialog(kind)}>
      {label}
    </button>
  );
  return (
    <>
      {button("hydrate", panel.hydrate)}
      {button("nourish", panel.nourish)}
      {button("repot", panel.repot)}
      {dialog === "hydrate" && <SpecimenHydrateIntent specimen={specimen} onClosed={closed} />}
      {dialog === "nourish" && (
        <ConfirmNourishDialog
          specimen={specimen}
          intervalDays={roundCareDays(careIntervalDays(specimen, "fertilizing", careIntent))}
          onClosed={closed}
        />
      )}
      {dialog === "repot" && <ConfirmRepotDialog specimen={specimen} onClosed={closed} />}
    </>
  );
}

/** A finger test of the soil, offered beside the plant's hydration reading. */
export function SoilCheckButton({ specimen }: { specimen: Specimen }) {
  const { panel } = useCareLoggingWords();
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="button button--quiet" onClick={() => setOpen(true)}>
        {panel.soil}
      </button>
      {open && <SoilCheckDialog specimenId={specimen.id} onClosed={() => setOpen(false)} />}
    </>
  );
}

/** Care done on an earlier day, written as of that day. */
export function LogPastCareButton({ specimen }: { specimen: Specimen }) {
  const { panel } = useCareLoggingWords();
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="button" onClick={() => setOpen(true)}>
        {panel.past}
      </button>
      {open && <LogPastCareSheet specimen={specimen} onClosed={() => setOpen(false)} />}
    </>
  );
}

/**
 * Removes one care entry after asking; the dialog checks that exactly that row went. The page
 * keeps it open while the entry's own row leaves the list, so the outcome is still reported.
 */
export function RemoveCareLogDialog({
  specimen,
  logId,
  onClosed,
}: {
  specimen: Specimen;
  logId: string;
  onClosed(): void;
}) {
  return <DeleteCareLogDialog logId={logId} plantId={specimen.id} onClosed={onClosed} />;
}
