import type { Specimen } from "../model/specimen";

/** The name a specimen goes by on screen: its own, else its species, else the word for one. */
export const specimenDisplayName = (
  specimen: Pick<Specimen, "name" | "species">,
  fallback: string,
): string => specimen.name ?? specimen.species ?? fallback;
