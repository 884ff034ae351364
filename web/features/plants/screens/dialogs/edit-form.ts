import type { PotSize, SoilType } from "../../model/catalogue";
import type { SpecimenMetadataPatch } from "../../model/metadata-patch";
import type { Specimen } from "../../model/specimen";
import { currentSoilId } from "./edit-choices";
import { soilPatch, substratePatch } from "./substrate-patch";

export interface EditDraft {
  name: string;
  species: string;
  location: string;
  light: string | null;
  humidity: string | null;
  potId: string | null;
  soilId: string | null;
  inGround: boolean;
}

export function initialEditDraft(specimen: Specimen, soils: readonly SoilType[]): EditDraft {
  return {
    name: specimen.name ?? "",
    species: specimen.species ?? "",
    location: specimen.location ?? "",
    light: specimen.light_requirement,
    humidity: specimen.humidity_preference,
    potId: specimen.pot_size_id,
    soilId: currentSoilId(specimen, soils),
    inGround: specimen.is_in_ground === true,
  };
}

export function editDraftChanged(draft: EditDraft, initial: EditDraft): boolean {
  return (Object.keys(draft) as (keyof EditDraft)[]).some((key) => draft[key] !== initial[key]);
}

export type EditDraftProblem = "nameRequired" | "speciesRequired";

/** What keeps the draft from being saved, first problem first. */
export function editDraftProblems(draft: EditDraft): EditDraftProblem[] {
  const problems: EditDraftProblem[] = [];
  if (draft.name.trim() === "") problems.push("nameRequired");
  if (draft.species.trim() === "") problems.push("speciesRequired");
  return problems;
}

/**
 * The edit the dialog sends. Names, place, light and humidity always go (so a save always lets
 * the model see the place again); soil and the pot only when they were changed.
 */
export function editPatch(
  draft: EditDraft,
  initial: EditDraft,
  catalogues: { pots: readonly PotSize[]; soils: readonly SoilType[] },
): SpecimenMetadataPatch {
  return {
    displayName: draft.name,
    scientificName: draft.species,
    location: draft.location,
    light: draft.light,
    humidity: draft.humidity,
    ...soilPatch(draft.soilId, initial.soilId, catalogues.soils),
    ...substratePatch(
      {
        wasInGround: initial.inGround,
        inGround: draft.inGround,
        initialPotId: initial.potId,
        potId: draft.potId,
      },
      catalogues.pots,
    ),
  };
}
