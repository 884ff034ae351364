import type { ComponentType } from "react";
import type { Specimen } from "../model/specimen";

/** A section another feature adds to every specimen's page. */
export type SpecimenSection = ComponentType<{ specimen: Specimen }>;

// Filled once by the frame as the page starts: features that build on specimens (care, for one)
// add their sections here, so the specimen page shows them without importing those features.
const sections: SpecimenSection[] = [];

export function addSpecimenSection(section: SpecimenSection): void {
  if (!sections.includes(section)) sections.push(section);
}

export const specimenSections = (): readonly SpecimenSection[] => sections;
