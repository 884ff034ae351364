import type { Lang } from "@core/i18n/langs";
import { unitsForLang, type Units } from "@core/i18n/units";
import { DEFAULT_DELIVERY_TIME, DEFAULT_NAMING_STYLE } from "./catalogues";
import type { Facing, LightChoice, NamingStyle } from "./catalogues";
import { defaultsForGoals, type Goal, type GrowthIntent } from "./goals";
import type { InterfaceTier } from "@features/account";
import { TIER_TO_EXPERIENCE, type Experience } from "./tiers";

export const STEP_KEYS = ["intention", "growth", "place", "rooms", "household", "summary"] as const;
export type StepKey = (typeof STEP_KEYS)[number];
export const TOTAL_STEPS = STEP_KEYS.length;

/** The step's number, 1 to 6. */
export function stepIndexOf(key: StepKey): number {
  return STEP_KEYS.indexOf(key) + 1;
}

export function stepKeyAt(step: number): StepKey {
  return STEP_KEYS[clampStep(step) - 1]!;
}

export function clampStep(step: number): number {
  return Number.isFinite(step) ? Math.min(TOTAL_STEPS, Math.max(1, Math.trunc(step))) : 1;
}

/** Answers the user chose by hand, which defaults no longer overwrite. */
export type TouchedFlag =
  "interfaceTier" | "growthIntent" | "units" | "seasonalCare" | "sanctuaryName";

export interface OnboardingData {
  goals: Goal[];
  touched: TouchedFlag[];
  skipped: StepKey[];
  language: Lang;
  units: Units;
  location: string;
  latitude: number | null;
  longitude: number | null;
  timezone: string;
  weatherEnabled: boolean;
  rainAutoWaterEnabled: boolean;
  seasonalCareEnabled: boolean;
  namingStyle: NamingStyle;
  hasPets: boolean | null;
  interfaceTier: InterfaceTier | null;
  experience: Experience | null;
  indoorZones: string[];
  outdoorZones: string[];
  lightByZone: Record<string, LightChoice>;
  facingByZone: Record<string, Facing>;
  pushEnabled: boolean;
  emailEnabled: boolean;
  deliveryTime: string;
  sanctuaryName: string;
  displayName: string | null;
  growthIntent: GrowthIntent;
}

export type DataUpdate = Partial<OnboardingData> | ((data: OnboardingData) => OnboardingData);

export function browserTimeZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone ?? "";
  } catch {
    return "";
  }
}

export function initialOnboardingData(
  language: Lang,
  timezone: string = browserTimeZone(),
): OnboardingData {
  return {
    goals: [],
    touched: [],
    skipped: [],
    language,
    units: unitsForLang(language),
    location: "",
    latitude: null,
    longitude: null,
    timezone,
    weatherEnabled: true,
    rainAutoWaterEnabled: false,
    seasonalCareEnabled: false,
    namingStyle: DEFAULT_NAMING_STYLE,
    hasPets: null,
    interfaceTier: null,
    experience: null,
    indoorZones: [],
    outdoorZones: [],
    lightByZone: {},
    facingByZone: {},
    pushEnabled: true,
    emailEnabled: true,
    deliveryTime: DEFAULT_DELIVERY_TIME,
    sanctuaryName: "",
    displayName: null,
    growthIntent: "maintain",
  };
}

export function applyUpdate(data: OnboardingData, update: DataUpdate): OnboardingData {
  return typeof update === "function" ? update(data) : { ...data, ...update };
}

export function isTouched(data: OnboardingData, flag: TouchedFlag): boolean {
  return data.touched.includes(flag);
}

export function withTouched(data: OnboardingData, flag: TouchedFlag): OnboardingData {
  return isTouched(data, flag) ? data : { ...data, touched: [...data.touched, flag] };
}

/** Answering anything on a step means it is no longer skipped. */
export function withAnswered(data: OnboardingData, key: StepKey): OnboardingData {
  return data.skipped.includes(key)
    ? { ...data, skipped: data.skipped.filter((skipped) => skipped !== key) }
    : data;
}

/** Re-applies the goals' suggestions to whatever the user has not chosen by hand. */
export function withGoals(data: OnboardingData, goals: Goal[]): OnboardingData {
  const suggested = defaultsForGoals(goals);
  const next = { ...data, goals };
  if (!isTouched(data, "interfaceTier")) {
    next.interfaceTier = suggested.interfaceTier;
    next.experience = TIER_TO_EXPERIENCE[suggested.interfaceTier];
  }
  if (!isTouched(data, "growthIntent")) next.growthIntent = suggested.growthIntent;
  return next;
}

function resetStep(data: OnboardingData, key: StepKey): OnboardingData {
  switch (key) {
    case "intention":
      return withGoals(data, []);
    case "growth": {
      // The growth intent always holds a value; only the tier can still be open.
      const tier = data.interfaceTier ?? defaultsForGoals(data.goals).interfaceTier;
      return {
        ...data,
        interfaceTier: tier,
        experience: data.experience ?? TIER_TO_EXPERIENCE[tier],
      };
    }
    case "place":
      return { ...data, location: "", latitude: null, longitude: null, seasonalCareEnabled: false };
    case "rooms":
      return {
        ...data,
        indoorZones: [],
        outdoorZones: [],
        lightByZone: {},
        facingByZone: {},
        rainAutoWaterEnabled: false,
      };
    case "household":
      return {
        ...data,
        hasPets: null,
        namingStyle: DEFAULT_NAMING_STYLE,
        pushEnabled: true,
        emailEnabled: true,
        deliveryTime: DEFAULT_DELIVERY_TIME,
      };
    case "summary":
      return data;
  }
}

/** The step's answers back at their defaults, and the step noted as skipped. */
export function skipStep(data: OnboardingData, key: StepKey): OnboardingData {
  const reset = resetStep(data, key);
  return reset.skipped.includes(key) ? reset : { ...reset, skipped: [...reset.skipped, key] };
}
