import type { PotSize, SoilType } from "../../model/catalogue";
import type { SpecimenMetadataPatch } from "../../model/metadata-patch";
import type { Specimen } from "../../model/specimen";
import { currentSoilId } from "./edit-choices";
import { soilPatch, substratePatch } from "./substrate-patch";

/** How long ago the plant was last watered, in days; null when the user is not sure. */
export const WATERED_DAYS_AGO = {
  today: 0,
  yesterday: 1,
  fewDays: 3,
  week: 7,
  unsure: null,
} as const;
export type WateredChoice = keyof typeof WATERED_DAYS_AGO;

/** How long the user has had it, in days; null where no date follows from the answer. */
export const OWNED_DAYS = { new: null, weeks: 14, months: 180, years: null } as const;
export type OwnedChoice = keyof typeof OWNED_DAYS;

export interface IntakeDraft {
  potId: string | null;
  soilId: string | null;
  inGround: boolean;
  watered: WateredChoice;
  owned: OwnedChoice | null;
}

export function initialIntakeDraft(specimen: Specimen, soils: readonly SoilType[]): IntakeDraft {
  return {
    potId: specimen.pot_size_id,
    soilId: currentSoilId(specimen, soils),
    inGround: specimen.is_in_ground === true,
    watered: "unsure",
    owned: null,
  };
}

export interface IntakeSave {
  patch: SpecimenMetadataPatch;
  /** Off when a watering follows: logging it asks the model to re-run anyway. */
  recalibrate: boolean;
  wateredDaysAgo: number | null;
}

const DAY_MS = 86_400_000;

export function intakeSave(
  draft: IntakeDraft,
  initial: IntakeDraft,
  catalogues: { pots: readonly PotSize[]; soils: readonly SoilType[] },
  now: Date = new Date(),
): IntakeSave {
  const patch: SpecimenMetadataPatch = {
    ...substratePatch(
      {
        wasInGround: initial.inGround,
        inGround: draft.inGround,
        initialPotId: initial.potId,
        potId: draft.potId,
      },
      catalogues.pots,
    ),
    ...soilPatch(draft.soilId, initial.soilId, catalogues.soils),
  };
  const ownedDays = draft.owned ? OWNED_DAYS[draft.owned] : null;
  if (ownedDays !== null)
    patch.acquiredAt = new Date(now.getTime() - ownedDays * DAY_MS).toISOString();
  const wateredDaysAgo = WATERED_DAYS_AGO[draft.watered];
  return { patch, recalibrate: wateredDaysAgo === null, wateredDaysAgo };
}
