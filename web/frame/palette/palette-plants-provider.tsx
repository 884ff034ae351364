import { useMemo, type ReactNode } from "react";
import { useTranslation } from "@core/i18n/use-translation";
import { specimenDisplayName, useSanctuary } from "@features/plants";
import type { PalettePlant } from "./palette-entries";
import { PalettePlantsContext } from "./palette-plants";

/** The live collection, as the palette lists it under "Plants". */
export function PalettePlantsProvider({ children }: { children: ReactNode }) {
  const { t } = useTranslation("sanctuary");
  const sanctuary = useSanctuary();
  const fallbackName = t("specimens.page.fallbackName");
  const plants = useMemo<PalettePlant[]>(
    () =>
      (sanctuary.data ?? []).map((specimen) => ({
        id: specimen.id,
        name: specimenDisplayName(specimen, fallbackName),
        ...(specimen.species && { species: specimen.species }),
      })),
    [sanctuary.data, fallbackName],
  );
  return <PalettePlantsContext value={plants}>{children}</PalettePlantsContext>;
}
