// The optional extras: turning a plant toward its window and misting a humidity lover. Each is
// needed only where it helps, and only for users who opted in.
import type { Specimen } from "@features/plants";
import type { ExtraCareAction } from "./actions";
import { humidityBandRange, humidityProfile } from "./humidity";

/** The air humidity assumed indoors when the model has no reading. */
export const ASSUMED_INDOOR_HUMIDITY = 50;

export type RotateReason = "outdoor" | "no-window" | "opted-out";
export type MistReason =
  "outdoor" | "leaves-mark" | "no-target" | "target-not-high" | "air-meets-target" | "opted-out";

export interface ExtraNeed<Reason> {
  readonly needed: boolean;
  /** Why not, when not needed. */
  readonly reason: Reason | null;
}

export interface CareExtras {
  readonly rotate: ExtraNeed<RotateReason>;
  readonly mist: ExtraNeed<MistReason>;
}

/** What the extras read of a specimen. */
export interface ExtrasInput {
  placement: string | null;
  inGround: boolean | null;
  location: string | null;
  /** Where the air the model last used came from (`weather`, a sensor, …). */
  airSource: string | null;
  airHumidity: number | null;
  humidityPreference: string | null;
  family: string | null;
  windowFacing: string | null;
}

export type CareOptIns = Readonly<Record<ExtraCareAction, boolean>>;

export const NO_OPT_INS: CareOptIns = { rotate: false, mist: false };

/** The profile's opt-ins; off unless the user turned them on. */
export const careOptInsOf = (
  profile: { rotateEnabled?: boolean; mistEnabled?: boolean } | null | undefined,
): CareOptIns => ({
  rotate: profile?.rotateEnabled === true,
  mist: profile?.mistEnabled === true,
});

const docOf = (value: unknown): Record<string, unknown> | null =>
  typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;
const textOf = (value: unknown): string | null =>
  typeof value === "string" && value !== "" ? value : null;
const numberOf = (value: unknown): number | null =>
  typeof value === "number" && Number.isFinite(value) ? value : null;

export function extrasInputOf(specimen: Specimen): ExtrasInput {
  const weather = docOf(specimen.shadow_state.last_simulation_weather);
  const lightBudget = docOf(specimen.shadow_state.last_light_budget);
  return {
    placement: textOf(specimen.dna.placement_type),
    inGround: specimen.is_in_ground,
    location: specimen.location,
    airSource: textOf(weather?.source),
    airHumidity: numberOf(weather?.humidity),
    humidityPreference: specimen.humidity_preference,
    family: specimen.family,
    windowFacing: textOf(lightBudget?.facing),
  };
}

function isOutdoor(input: ExtrasInput): boolean {
  if (input.placement === "outdoor" || input.inGround === true) return true;
  if (input.placement === "indoor") return false;
  return (input.location ?? "").trim().toLowerCase() === "outdoor" || input.airSource === "weather";
}

const needed = { needed: true, reason: null } as const;
const notNeeded = <Reason>(reason: Reason): ExtraNeed<Reason> => ({ needed: false, reason });

function mistNeed(input: ExtrasInput): ExtraNeed<MistReason> {
  // Water on their hairy leaves leaves marks and invites rot.
  if ((input.family ?? "").trim().toLowerCase() === "gesneriaceae") return notNeeded("leaves-mark");
  const { band, range } = humidityProfile(input.humidityPreference);
  if (band === null) return notNeeded("no-target");
  if (band !== "high" && band !== "very_high") return notNeeded("target-not-high");
  const figure = range?.match(/\d+(?:\.\d+)?/)?.[0];
  const target = figure !== undefined ? Number(figure) : humidityBandRange(band).min;
  if (!Number.isFinite(target)) return notNeeded("no-target");
  const air = input.airHumidity ?? ASSUMED_INDOOR_HUMIDITY;
  return air >= target ? notNeeded("air-meets-target") : needed;
}

export function careExtrasFor(input: ExtrasInput): CareExtras {
  if (isOutdoor(input)) return { rotate: notNeeded("outdoor"), mist: notNeeded("outdoor") };
  return {
    rotate: (input.windowFacing ?? "").trim() !== "" ? needed : notNeeded("no-window"),
    mist: mistNeed(input),
  };
}

// What a specimen needs depends on the specimen alone, and reading its humidity text is the
// costly part; a projected specimen never changes, so each is read once.
const extrasBySpecimen = new WeakMap<Specimen, CareExtras>();

const OPTED_OUT: CareExtras = { rotate: notNeeded("opted-out"), mist: notNeeded("opted-out") };

/** The extras a specimen needs, for a user with these opt-ins. */
export function careExtrasOf(specimen: Specimen, optIns: CareOptIns): CareExtras {
  if (!optIns.rotate && !optIns.mist) return OPTED_OUT;
  let extras = extrasBySpecimen.get(specimen);
  if (!extras) {
    extras = careExtrasFor(extrasInputOf(specimen));
    extrasBySpecimen.set(specimen, extras);
  }
  if (optIns.rotate && optIns.mist) return extras;
  return {
    rotate: optIns.rotate ? extras.rotate : OPTED_OUT.rotate,
    mist: optIns.mist ? extras.mist : OPTED_OUT.mist,
  };
}
