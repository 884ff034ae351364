import { useEffect, useState } from "react";
import { useSearchParams } from "react-router";
import { useSpecimen, type Specimen } from "@features/plants";
import { useCareSettings } from "../data/care-settings";
import { careIntervalDays, roundCareDays } from "../engine/intent";
import { ConfirmHydrateDialog } from "../logging/confirm-hydrate-dialog";
import { HYDRATE_INTENT_PARAM } from "./water-shortcut";

/**
 * The specimen page's answer to the quick-water address: once the plant has loaded, the hydrate
 * dialog opens a single time and the parameter leaves the address, so a reload or going back
 * does not ask again.
 */
export function SpecimenHydrateIntent({ id }: { id: string | null | undefined }) {
  const [params, setParams] = useSearchParams();
  const asked = params.get(HYDRATE_INTENT_PARAM) === "1";
  const specimen = useSpecimen(asked ? id : null).data;
  const { careIntent } = useCareSettings();
  const [target, setTarget] = useState<Specimen | null>(null);

  useEffect(() => {
    if (!asked || !specimen) return;
    setTarget(specimen);
    setParams(
      (current) => {
        const next = new URLSearchParams(current);
        next.delete(HYDRATE_INTENT_PARAM);
        return next;
      },
      { replace: true },
    );
  }, [asked, specimen, setParams]);

  if (!target) return null;
  return (
    <ConfirmHydrateDialog
      specimen={target}
      intervalDays={roundCareDays(careIntervalDays(target, "watering", careIntent))}
      onClosed={() => setTarget(null)}
    />
  );
}
