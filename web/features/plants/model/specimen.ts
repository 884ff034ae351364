import { flag, num, parseDocument, section, text, textList, type Doc } from "./coerce";

/** A `specimens_v4` row (or a `specimen_shadow_v5` row of the same shape) as the backend sends it. */
export interface SpecimenRow {
  id: string;
  user_id: string;
  display_name?: unknown;
  scientific_name?: unknown;
  image_url?: unknown;
  vitality_score?: unknown;
  last_calibration?: unknown;
  created_at?: unknown;
  updated_at?: unknown;
  archived_at?: unknown;
  dna?: unknown;
  shadow_state?: unknown;
}

export interface SpecimenAlternative {
  name: string;
  score: number;
}

export interface PropagationPlan {
  method: string | null;
  substrate: string | null;
  environment: string | null;
  reason: string | null;
  temperature: number | null;
  estimated_days: number | null;
  score: number | null;
}

/** One plant as every screen reads it: a flat projection of its row and documents. */
export interface Specimen {
  id: string;
  user_id: string;
  name: string | null;
  species: string | null;
  image_url: string | null;
  vitality_score: number | null;
  vitality_score_updated_at: string | null;
  created_at: string;
  updated_at: string | null;
  archived_at: string | null;
  health_status: string | null;
  clinical_status: string | null;
  moisture_status: string | null;
  last_watered: string | null;
  last_fertilized: string | null;
  next_watering: string | null;
  next_fertilizing: string | null;
  fertilize_paused_until: string | null;
  next_photo_reminder: string | null;
  watering_interval_days: number | null;
  watering_cycle_days: number | null;
  fertilizing_interval_days: number | null;
  fertilizing_interval_days_current: number | null;
  photo_interval_days: number | null;
  light_requirement: string | null;
  humidity_preference: string | null;
  humidity_notes: string | null;
  care_notes: string | null;
  propagation_method: string | null;
  fertilizer_info: string | null;
  pot_size_id: string | null;
  pot_diameter_cm: number | null;
  pot_volume_l: number | null;
  is_in_ground: boolean | null;
  soil_type_id: string | null;
  water_need: string | null;
  soil_type: string | null;
  pot_confidence: number | null;
  pet_friendly: boolean | null;
  pet_notes: string | null;
  location: string | null;
  growth_stage: string | null;
  cultivar: string | null;
  common_name: string | null;
  id_confidence: number | null;
  id_alternatives: SpecimenAlternative[] | null;
  suggested_names: string[] | null;
  family: string | null;
  genus: string | null;
  native_regions: string[] | null;
  dormant_seasons: string[] | null;
  height_cm: number | null;
  leaf_count: number | null;
  parent_id: string | null;
  parent_name: string | null;
  propagated_via: string | null;
  propagation_outcome: string | null;
  growth_origin: string | null;
  species_id: string | null;
  temp_min: number | null;
  temp_max: number | null;
  soil_min: number | null;
  soil_max: number | null;
  acquired_at: string;
  propagation_seasons: string[] | null;
  propagation_plan: PropagationPlan | null;
  dna: Doc;
  shadow_state: Doc;
  /** The same object as `shadow_state`, under the names older readers use. */
  state: Doc;
  twin_state: Doc;
}

export const EPOCH_INSTANT = "1970-01-01T00:00:00.000Z";

function fertilizerInfo(value: unknown): string | null {
  if (typeof value === "string") return text(value);
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const recommendation = value as Doc;
  const type = text(recommendation.type);
  const ratio = text(recommendation.npk_ratio);
  if (type && ratio) return `${type} (NPK ${ratio})`;
  if (type) return type;
  if (ratio) return `NPK ${ratio}`;
  return null;
}

function alternatives(value: unknown): SpecimenAlternative[] | null {
  if (!Array.isArray(value)) return null;
  const kept: SpecimenAlternative[] = [];
  for (const entry of value) {
    if (typeof entry !== "object" || entry === null || Array.isArray(entry)) continue;
    const { name, score } = entry as Doc;
    const trimmed = typeof name === "string" ? name.trim() : "";
    const figure = num(score);
    if (trimmed !== "" && figure !== null) kept.push({ name: trimmed, score: figure });
  }
  return kept.length > 0 ? kept : null;
}

function propagationPlan(readiness: Doc | null): PropagationPlan | null {
  if (!readiness) return null;
  const plan: PropagationPlan = {
    method: text(readiness.method),
    substrate: text(readiness.substrate),
    environment: text(readiness.environment),
    reason: text(readiness.reason),
    temperature: num(readiness.temperature),
    estimated_days: num(readiness.estimated_days),
    score: num(readiness.score),
  };
  return Object.values(plan).some((value) => value !== null) ? plan : null;
}

/** The row as a `Specimen`; never fails, whatever the documents hold. */
export function projectSpecimen(row: SpecimenRow): Specimen {
  const dna = parseDocument(row.dna);
  const shadow = parseDocument(row.shadow_state);

  const baseline = section(dna, "baseline");
  const baselines = section(dna, "Baselines");
  const horticulture = section(dna, "horticulture_intelligence");
  const physical = section(dna, "physical");
  const olderPhysical = section(dna, "Physical");
  const confidences = section(dna, "confidences");
  const safety = section(dna, "safety");
  const identity = section(dna, "identity") ?? section(dna, "Identity");
  const taxonomy = section(dna, "taxonomy");
  const morphometrics = section(dna, "morphometrics");
  const inceptionEnv = section(dna, "inception_env");
  const inception = section(dna, "Inception");
  const propagation = section(dna, "propagation");
  const growth = section(dna, "growth");
  const dormancy = section(dna, "dormancy");

  const lastActions = section(shadow, "last_action_timestamps");
  const nextCare = section(shadow, "next_care_events");
  const readiness = section(shadow, "propagation_readiness");

  const createdAt = text(row.created_at);

  return {
    id: row.id,
    user_id: row.user_id,
    name: text(row.display_name),
    species: text(row.scientific_name),
    image_url: text(row.image_url),
    vitality_score: num(row.vitality_score),
    vitality_score_updated_at: text(row.last_calibration),
    created_at: createdAt ?? EPOCH_INSTANT,
    updated_at: text(row.updated_at),
    archived_at: text(row.archived_at),
    health_status: text(shadow.status),
    clinical_status: text(shadow.health_status),
    moisture_status: text(shadow.moisture_status),
    last_watered: text(lastActions?.watering),
    last_fertilized: text(lastActions?.fertilizing),
    next_watering: text(nextCare?.watering),
    next_fertilizing: text(nextCare?.fertilizing),
    fertilize_paused_until: text(nextCare?.fertilize_paused_until),
    next_photo_reminder: text(nextCare?.photo),
    watering_interval_days:
      num(baseline?.watering_interval_days) ?? num(baselines?.watering_interval),
    watering_cycle_days: num(shadow.current_watering_interval_days),
    fertilizing_interval_days:
      num(baseline?.fertilizing_interval_days) ?? num(baselines?.fertilizing_interval),
    fertilizing_interval_days_current: num(shadow.current_fertilizing_interval_days),
    photo_interval_days: num(baseline?.photo_interval_days) ?? num(baselines?.photo_interval),
    light_requirement: text(horticulture?.light_requirement) ?? text(baselines?.light_requirement),
    humidity_preference:
      text(horticulture?.humidity_preference) ?? text(baselines?.humidity_preference),
    humidity_notes: text(horticulture?.humidity_notes),
    care_notes: text(horticulture?.care_notes),
    propagation_method: text(horticulture?.propagation_method),
    fertilizer_info: fertilizerInfo(horticulture?.fertilizer_recommendation),
    pot_size_id: text(physical?.pot_size_id) ?? text(olderPhysical?.pot_size_id),
    pot_diameter_cm: num(physical?.surface_diameter_cm) ?? num(olderPhysical?.surface_diameter_cm),
    pot_volume_l: num(physical?.estimated_volume_l) ?? num(olderPhysical?.estimated_volume_l),
    is_in_ground: flag(physical?.is_in_ground) ?? flag(olderPhysical?.is_in_ground),
    soil_type_id: text(physical?.soil_type_id) ?? text(olderPhysical?.soil_type_id),
    water_need: text(physical?.water_need),
    soil_type: text(physical?.soil_name),
    pot_confidence: num(confidences?.pot_size),
    pet_friendly: flag(safety?.is_pet_friendly),
    pet_notes:
      text(safety?.toxicity_notes) ?? text(safety?.toxicity_note) ?? text(safety?.pet_notes),
    location: text(inceptionEnv?.location_context) ?? text(inception?.location),
    growth_stage: text(identity?.growth_stage),
    cultivar: text(identity?.cultivar),
    common_name: text(identity?.common_name),
    id_confidence: num(identity?.confidence),
    id_alternatives: alternatives(identity?.alternatives),
    suggested_names: textList(identity?.suggested_names),
    family: text(taxonomy?.family),
    genus: text(taxonomy?.genus),
    native_regions: textList(taxonomy?.native_regions),
    dormant_seasons: textList(dormancy?.dormant_seasons),
    height_cm: num(morphometrics?.height_cm),
    leaf_count: num(morphometrics?.leaf_count),
    parent_id: text(propagation?.parent_id),
    parent_name: text(propagation?.parent_name),
    propagated_via: text(propagation?.method),
    propagation_outcome: text(growth?.outcome),
    growth_origin: text(growth?.origin),
    species_id: text(dna.species_id),
    temp_min: num(baseline?.temp_min_c) ?? num(baselines?.ideal_temperature_min),
    temp_max: num(baseline?.temp_max_c) ?? num(baselines?.ideal_temperature_max),
    soil_min: num(baseline?.soil_moisture_min_pct),
    soil_max: num(baseline?.soil_moisture_max_pct),
    acquired_at: text(inceptionEnv?.acquired_at) ?? createdAt ?? EPOCH_INSTANT,
    propagation_seasons: textList(readiness?.optimal_seasons),
    propagation_plan: propagationPlan(readiness),
    dna,
    shadow_state: shadow,
    state: shadow,
    twin_state: shadow,
  };
}
