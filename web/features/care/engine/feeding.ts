// Which way to feed a plant: rules by family and genus, the last diagnosis's word on the feed,
// and whether a woody plant grows in the ground. The first rule that holds decides.
import type { Specimen } from "@features/plants";

export const FEEDING_METHODS = ["liquid", "slow_release", "foliar", "none"] as const;
export type FeedingMethod = (typeof FEEDING_METHODS)[number];
export const FEEDING_STRENGTHS = ["full", "half", "quarter"] as const;
export type FeedingStrength = (typeof FEEDING_STRENGTHS)[number];

export type FeedingReason =
  | "carnivorous"
  | "air_plant"
  | "bromeliad"
  | "orchid"
  | "succulent"
  | "fern"
  | "acid_loving"
  | "woody_in_ground"
  | "doctor_granular"
  | "general";

export type FeedingSource = "species" | "doctor" | "default";

export interface FeedingRecommendation {
  method: FeedingMethod;
  strength: FeedingStrength | null;
  reason: FeedingReason;
  source: FeedingSource;
}

export interface FeedingInput {
  family: string | null;
  genus: string | null;
  inGround: boolean | null;
  /** What the last diagnosis said of the feed: liquid, not liquid, or nothing. */
  doctorIsLiquid: boolean | null;
}

const set = (...names: string[]) => new Set(names);

const CARNIVOROUS_FAMILIES = set(
  "droseraceae",
  "sarraceniaceae",
  "nepenthaceae",
  "lentibulariaceae",
  "cephalotaceae",
  "byblidaceae",
  "drosophyllaceae",
  "roridulaceae",
);
const SUCCULENT_FAMILIES = set(
  "cactaceae",
  "crassulaceae",
  "aizoaceae",
  "asphodelaceae",
  "anacampserotaceae",
  "portulacaceae",
  "didiereaceae",
);
const SUCCULENT_GENERA = set(
  "euphorbia",
  "agave",
  "sansevieria",
  "hoya",
  "senecio",
  "curio",
  "adenium",
  "pachypodium",
  "stapelia",
  "ceropegia",
  "beaucarnea",
  "yucca",
  "portulacaria",
);
const FERN_FAMILIES = set(
  "polypodiaceae",
  "nephrolepidaceae",
  "pteridaceae",
  "aspleniaceae",
  "dryopteridaceae",
  "davalliaceae",
  "athyriaceae",
  "blechnaceae",
  "osmundaceae",
  "dennstaedtiaceae",
  "cyatheaceae",
  "dicksoniaceae",
  "thelypteridaceae",
  "lygodiaceae",
);
const ACID_LOVING_FAMILIES = set("ericaceae", "theaceae");
const ACID_LOVING_GENERA = set("gardenia", "magnolia", "skimmia", "pieris");
// Low perennials of the rose family that are fed like any bedding plant, not like shrubs.
const HERBACEOUS_GENERA = set("fragaria", "alchemilla", "potentilla", "geum");
const WOODY_GENERA = set(
  "rosa",
  "malus",
  "prunus",
  "pyrus",
  "cydonia",
  "crataegus",
  "sorbus",
  "cotoneaster",
  "photinia",
  "pyracantha",
  "spiraea",
  "rubus",
  "ribes",
  "wisteria",
  "cercis",
  "laburnum",
  "robinia",
  "gleditsia",
  "lavandula",
  "rosmarinus",
  "salvia",
  "hibiscus",
  "buddleja",
  "forsythia",
  "lonicera",
  "clematis",
);
const WOODY_FAMILIES = set(
  "cupressaceae",
  "pinaceae",
  "taxaceae",
  "araucariaceae",
  "podocarpaceae",
  "oleaceae",
  "buxaceae",
  "betulaceae",
  "fagaceae",
  "sapindaceae",
  "magnoliaceae",
  "aquifoliaceae",
  "hydrangeaceae",
  "cornaceae",
  "juglandaceae",
  "salicaceae",
  "ulmaceae",
  "tiliaceae",
  "platanaceae",
  "hamamelidaceae",
  "caprifoliaceae",
  "adoxaceae",
  "berberidaceae",
  "myrtaceae",
  "rutaceae",
  "vitaceae",
  "moraceae",
  "anacardiaceae",
  "ebenaceae",
  "lauraceae",
  "elaeagnaceae",
  "nyctaginaceae",
  "ericaceae",
  "theaceae",
);

const nameKey = (name: string | null) => (name ?? "").trim().toLowerCase();

function generalAdvice(
  family: string,
  genus: string,
): { strength: FeedingStrength; reason: FeedingReason } {
  if (family === "orchidaceae") return { strength: "quarter", reason: "orchid" };
  if (SUCCULENT_FAMILIES.has(family) || SUCCULENT_GENERA.has(genus))
    return { strength: "half", reason: "succulent" };
  if (FERN_FAMILIES.has(family)) return { strength: "half", reason: "fern" };
  if (ACID_LOVING_FAMILIES.has(family) || ACID_LOVING_GENERA.has(genus))
    return { strength: "full", reason: "acid_loving" };
  return { strength: "full", reason: "general" };
}

export function recommendFeeding(input: FeedingInput): FeedingRecommendation {
  const family = nameKey(input.family);
  const genus = nameKey(input.genus);
  if (CARNIVOROUS_FAMILIES.has(family))
    return { method: "none", strength: null, reason: "carnivorous", source: "species" };
  if (genus === "tillandsia")
    return { method: "foliar", strength: "quarter", reason: "air_plant", source: "species" };
  if (family === "bromeliaceae")
    return { method: "foliar", strength: "quarter", reason: "bromeliad", source: "species" };
  const general = generalAdvice(family, genus);
  const granularReason = general.reason === "acid_loving" ? "acid_loving" : null;
  if (input.doctorIsLiquid === false)
    return {
      method: "slow_release",
      strength: null,
      reason: granularReason ?? "doctor_granular",
      source: "doctor",
    };
  if (input.doctorIsLiquid === true) return { method: "liquid", ...general, source: "doctor" };
  const woody =
    !HERBACEOUS_GENERA.has(genus) && (WOODY_GENERA.has(genus) || WOODY_FAMILIES.has(family));
  if (input.inGround === true && woody)
    return {
      method: "slow_release",
      strength: null,
      reason: granularReason ?? "woody_in_ground",
      source: "species",
    };
  return {
    method: "liquid",
    ...general,
    source: general.reason === "general" ? "default" : "species",
  };
}

/** The recommendation for a specimen, with the last diagnosis's fertilizer advice if any. */
export function feedingFor(
  specimen: Pick<Specimen, "family" | "genus" | "is_in_ground">,
  advice: { isLiquid: boolean | null } | null | undefined,
): FeedingRecommendation {
  return recommendFeeding({
    family: specimen.family,
    genus: specimen.genus,
    inGround: specimen.is_in_ground,
    doctorIsLiquid: advice?.isLiquid ?? null,
  });
}

/** Only a liquid feed goes in with the watering, so only it also logs one. */
export const feedingLogsWatering = (method: FeedingMethod): boolean => method === "liquid";
