import type { Specimen } from "@features/plants";
import { useCareSettings } from "../data/care-settings";
import { careIntervalDays, roundCareDays } from "../engine/intent";
import { ConfirmHydrateDialog } from "../logging/confirm-hydrate-dialog";

/**
 * The hydrate dialog a specimen's page opens when asked for it (the quick-water address, the
 * simulator's "Hydrate now"), whichever tab is showing; its notice names the next watering.
 */
export function SpecimenHydrateIntent({
  specimen,
  onClosed,
}: {
  specimen: Specimen;
  onClosed(): void;
}) {
  const { careIntent } = useCareSettings();
  return (
    <ConfirmHydrateDialog
      specimen={specimen}
      intervalDays={roundCareDays(careIntervalDays(specimen, "watering", careIntent))}
      onClosed={onClosed}
    />
  );
}
