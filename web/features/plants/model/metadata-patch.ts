import type { Zone } from "@features/places";
import { isDoc, parseDocument, type Doc } from "./coerce";
import { findRoomByName } from "./placement";
import { applySoilSelection, type SoilChoice } from "./soil-selection";

export interface PotChoice {
  id: string;
  diameterCm: number | null;
  volumeL: number | null;
}

/** An edit of a specimen's record; only the keys present are changed. */
export interface SpecimenMetadataPatch {
  displayName?: string;
  scientificName?: string;
  location?: string | null;
  light?: string | null;
  humidity?: string | null;
  soil?: SoilChoice | null;
  pot?: PotChoice | null;
  inGround?: boolean;
  acquiredAt?: string | null;
  propagationOutcome?: string | null;
}

type Key = keyof SpecimenMetadataPatch;

const DNA_KEYS: readonly Key[] = [
  "location",
  "light",
  "humidity",
  "soil",
  "pot",
  "inGround",
  "acquiredAt",
  "propagationOutcome",
];

// Changes the model must see at once; humidity, the acquired date and names wait for its next run.
const RECALIBRATING_KEYS: readonly Key[] = [
  "location",
  "light",
  "soil",
  "pot",
  "inGround",
  "propagationOutcome",
];

const has = (patch: SpecimenMetadataPatch, key: Key) => Object.hasOwn(patch, key);

export const touchesDna = (patch: SpecimenMetadataPatch) => DNA_KEYS.some((key) => has(patch, key));

export const needsRecalibration = (patch: SpecimenMetadataPatch) =>
  RECALIBRATING_KEYS.some((key) => has(patch, key));

export class MetadataPatchError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "MetadataPatchError";
  }
}

/** The row's columns a patch changes; an emptied name is refused rather than saved blank. */
export function metadataColumns(patch: SpecimenMetadataPatch): Record<string, string> {
  const columns: Record<string, string> = {};
  if (has(patch, "displayName")) {
    const name = (patch.displayName ?? "").trim();
    if (name === "") throw new MetadataPatchError("Display name can’t be empty.");
    columns.display_name = name;
  }
  if (has(patch, "scientificName")) {
    const name = (patch.scientificName ?? "").trim();
    if (name === "") throw new MetadataPatchError("Scientific name can’t be empty.");
    columns.scientific_name = name;
  }
  return columns;
}

const trimmedOrNull = (value: string | null | undefined) => {
  const trimmed = (value ?? "").trim();
  return trimmed === "" ? null : trimmed;
};

function sectionOf(dna: Doc, name: string): Doc {
  if (!isDoc(dna[name])) dna[name] = {};
  return dna[name] as Doc;
}

function clearPot(physical: Doc) {
  physical.pot_size_id = null;
  physical.surface_diameter_cm = null;
  physical.estimated_volume_l = null;
}

/** The specimen's profile with the patch applied; the stored document is never changed in place. */
export function applyMetadataToDna(
  stored: unknown,
  patch: SpecimenMetadataPatch,
  zones: readonly Zone[],
  nowIso: string,
): Doc {
  const dna = structuredClone(parseDocument(stored));
  if (has(patch, "location")) {
    const location = trimmedOrNull(patch.location);
    sectionOf(dna, "inception_env").location_context = location;
    if (isDoc(dna.Inception)) dna.Inception.location = location;
    const zone = findRoomByName(location, zones);
    dna.location_id = zone?.id ?? null;
    if (zone?.type === "indoor" || zone?.type === "outdoor") dna.placement_type = zone.type;
  }
  if (has(patch, "acquiredAt"))
    sectionOf(dna, "inception_env").acquired_at = trimmedOrNull(patch.acquiredAt);
  if (has(patch, "propagationOutcome")) {
    const growth = sectionOf(dna, "growth");
    if (patch.propagationOutcome === "rooted" || patch.propagationOutcome === "failed") {
      growth.outcome = patch.propagationOutcome;
      growth.settled_at = nowIso;
    } else {
      delete growth.outcome;
      delete growth.settled_at;
    }
  }
  if (has(patch, "light"))
    sectionOf(dna, "horticulture_intelligence").light_requirement = trimmedOrNull(patch.light);
  if (has(patch, "humidity"))
    sectionOf(dna, "horticulture_intelligence").humidity_preference = trimmedOrNull(patch.humidity);
  if (has(patch, "soil"))
    dna.physical = applySoilSelection(sectionOf(dna, "physical"), patch.soil ?? null);
  if (has(patch, "pot")) {
    const physical = sectionOf(dna, "physical");
    if (patch.pot) {
      physical.pot_size_id = patch.pot.id;
      physical.surface_diameter_cm = patch.pot.diameterCm;
      physical.estimated_volume_l = patch.pot.volumeL;
      physical.is_in_ground = false;
    } else clearPot(physical);
  }
  if (has(patch, "inGround")) {
    const physical = sectionOf(dna, "physical");
    physical.is_in_ground = patch.inGround === true;
    if (patch.inGround === true) clearPot(physical);
  }
  return dna;
}
