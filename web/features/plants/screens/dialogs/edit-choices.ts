import type { Zone } from "@features/places";
import type { PotSize, SoilType } from "../../model/catalogue";
import type { Doc } from "../../model/coerce";
import { lightRequirement } from "../../model/light";
import { findRoomByName } from "../../model/placement";
import { soilNameKey } from "../../model/soil-selection";
import { humidityBand } from "./humidity-band";

export const LIGHT_CHOICES = ["full_sun", "bright_indirect", "medium", "low"] as const;
export type LightChoice = (typeof LIGHT_CHOICES)[number];

export const HUMIDITY_CHOICES = ["low", "medium", "high"] as const;
export type HumidityChoice = (typeof HUMIDITY_CHOICES)[number];

/** The light chip a stored text stands for, by its light keyword; null for none of them. */
export function lightChoiceOf(value: string | null | undefined): LightChoice | null {
  const kind = lightRequirement(value)?.class;
  return LIGHT_CHOICES.find((choice) => choice === kind) ?? null;
}

/** The humidity chip a stored text stands for, by its band; very high is still the high chip. */
export function humidityChoiceOf(value: string | null | undefined): HumidityChoice | null {
  const band = humidityBand(value);
  return band === "very_high" ? "high" : band;
}

export interface TextChip {
  /** A choice's key, or `stored` for a stored text that none of the choices matches. */
  id: string;
  label: string;
}

export const STORED_CHIP = "stored";

/**
 * The chips of a text preference: the fixed choices, plus the stored text itself when it
 * matches none of them, so that opening and saving the dialog never loses what was there.
 */
export function textChips<C extends string>(
  choices: readonly C[],
  labelOf: (choice: C) => string,
  stored: string | null,
  matches: (value: string | null) => C | null,
): TextChip[] {
  const chips: TextChip[] = choices.map((choice) => ({ id: choice, label: labelOf(choice) }));
  const kept = stored?.trim();
  if (kept && matches(kept) === null) chips.push({ id: STORED_CHIP, label: kept });
  return chips;
}

/** Which chip a draft value shows as chosen. */
export function chosenChip<C extends string>(
  value: string | null,
  stored: string | null,
  matches: (value: string | null) => C | null,
): string | null {
  if (value === null) return null;
  const choice = matches(value);
  if (choice) return choice;
  return value === stored ? STORED_CHIP : null;
}

/**
 * The text a chip writes. The chip that matches the stored text gives that text back, so a
 * detailed preference ("Bright indirect, no afternoon sun") survives a round trip.
 */
export function chipValue<C extends string>(
  chip: TextChip,
  stored: string | null,
  matches: (value: string | null) => C | null,
): string | null {
  if (chip.id === STORED_CHIP) return stored;
  if (stored !== null && matches(stored) === chip.id) return stored;
  return chip.label;
}

/** The names worth offering: the current one first, then the suggestions, each once. */
export function nameSuggestions(current: string, suggested: readonly string[] | null): string[] {
  const names: string[] = [];
  const seen = new Set<string>();
  for (const name of [current, ...(suggested ?? [])]) {
    const trimmed = name.trim();
    const key = trimmed.toLowerCase();
    if (trimmed === "" || seen.has(key)) continue;
    seen.add(key);
    names.push(trimmed);
  }
  return names.length >= 2 ? names : [];
}

/** "⌀ 14 cm" by the pot's largest diameter, else its volume, else the start of its id. */
export function potLabel(pot: PotSize): string {
  const diameter = pot.diameterMaxCm ?? pot.diameterMinCm;
  if (diameter !== null) return `⌀ ${Math.round(diameter)} cm`;
  if (pot.volumeL !== null) return `${pot.volumeL} L`;
  return pot.id.slice(0, 6);
}

/** The catalogue soil that the specimen's soil name (else its soil id) names. */
export function currentSoilId(
  soil: { soil_type: string | null; soil_type_id: string | null },
  soils: readonly SoilType[],
): string | null {
  if (soil.soil_type) {
    const key = soilNameKey(soil.soil_type);
    const byName = soils.find((type) => soilNameKey(type.name) === key);
    if (byName) return byName.id;
  }
  return soils.find((type) => type.id === soil.soil_type_id)?.id ?? null;
}

/**
 * Whether a location reads as indoors: its zone decides when there is one; else the text
 * itself, else the placement the last edit recorded.
 */
export function readsIndoor(location: string, zones: readonly Zone[], dna: Doc): boolean {
  const zone = findRoomByName(location.trim(), zones);
  if (zone) return zone.type === "indoor";
  if (location.trim().toLowerCase() === "indoor") return true;
  return dna.placement_type === "indoor";
}
