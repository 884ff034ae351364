import { useEffect, useState } from "react";
import { useSearchParams } from "react-router";
import type { Specimen } from "@features/plants";
import { useCareSettings } from "../data/care-settings";
import { careIntervalDays, roundCareDays } from "../engine/intent";
import { ConfirmHydrateDialog } from "../logging/confirm-hydrate-dialog";
import { HYDRATE_INTENT_PARAM } from "./water-shortcut";

/**
 * The specimen page's answer to the quick-water address, as a section of that page: the hydrate
 * dialog opens a single time and the parameter leaves the address, so a reload or going back
 * does not ask again.
 */
export function SpecimenHydrateIntent({ specimen }: { specimen: Specimen }) {
  const [params, setParams] = useSearchParams();
  const asked = params.get(HYDRATE_INTENT_PARAM) === "1";
  const { careIntent } = useCareSettings();
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (!asked) return;
    setOpen(true);
    setParams(
      (current) => {
        const next = new URLSearchParams(current);
        next.delete(HYDRATE_INTENT_PARAM);
        return next;
      },
      { replace: true },
    );
  }, [asked, setParams]);

  if (!open) return null;
  return (
    <ConfirmHydrateDialog
      specimen={specimen}
      intervalDays={roundCareDays(careIntervalDays(specimen, "watering", careIntent))}
      onClosed={() => setOpen(false)}
    />
  );
}
