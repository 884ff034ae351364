import type { PotSize } from "../../model/catalogue";
import type { PotChoice, SpecimenMetadataPatch } from "../../model/metadata-patch";

export interface SubstrateChoice {
  wasInGround: boolean;
  inGround: boolean;
  initialPotId: string | null;
  potId: string | null;
}

function potChoice(pots: readonly PotSize[], id: string): PotChoice | null {
  const pot = pots.find((entry) => entry.id === id);
  return pot
    ? { id: pot.id, diameterCm: pot.diameterMaxCm ?? pot.diameterMinCm, volumeL: pot.volumeL }
    : null;
}

/**
 * What a pot-or-ground choice changes. Going into the ground drops the pot (the save does that);
 * a pot change is written only when the plant stays potted, and leaving the ground says so.
 */
export function substratePatch(
  { wasInGround, inGround, initialPotId, potId }: SubstrateChoice,
  pots: readonly PotSize[],
): Pick<SpecimenMetadataPatch, "pot" | "inGround"> {
  if (inGround) return wasInGround ? {} : { inGround: true };
  const patch: Pick<SpecimenMetadataPatch, "pot" | "inGround"> = {};
  if (potId !== initialPotId) {
    if (potId === null) patch.pot = null;
    else {
      const chosen = potChoice(pots, potId);
      if (chosen) patch.pot = chosen;
    }
  }
  if (wasInGround) patch.inGround = false;
  return patch;
}

/** A soil choice as the save takes it: the catalogue entry, or null for "not set". */
export function soilPatch(
  soilId: string | null,
  initialSoilId: string | null,
  soils: readonly { id: string; name: string }[],
): Pick<SpecimenMetadataPatch, "soil"> {
  if (soilId === initialSoilId) return {};
  if (soilId === null) return { soil: null };
  const soil = soils.find((entry) => entry.id === soilId);
  return soil ? { soil: { id: soil.id, name: soil.name } } : {};
}
