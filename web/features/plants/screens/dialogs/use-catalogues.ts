import { useLocations, type Zone } from "@features/places";
import { usePotSizes, useSoilTypes } from "../../data/catalogues";
import type { PotSize, SoilType } from "../../model/catalogue";

const NO_POTS: readonly PotSize[] = [];
const NO_SOILS: readonly SoilType[] = [];
const NO_ZONES: readonly Zone[] = [];

/** The lists a specimen's form offers; a list that failed to load offers nothing. */
export function useCatalogues() {
  const pots = usePotSizes();
  const soils = useSoilTypes();
  const zones = useLocations();
  return {
    pots: pots.data ?? NO_POTS,
    soils: soils.data ?? NO_SOILS,
    zones: zones.data ?? NO_ZONES,
  };
}
