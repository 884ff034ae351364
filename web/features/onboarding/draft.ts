import type { SessionStore } from "@core/data/secure-storage";
import { FACINGS, LIGHT_LEVELS, NAMING_STYLES, UNSURE_LIGHT } from "./catalogues";
import { asGoals, GROWTH_INTENTS } from "./goals";
import { INTERFACE_TIERS } from "@features/account";
import { onboardingDraftKey } from "./storage-keys";
import { clampStep, STEP_KEYS, type OnboardingData } from "./wizard-data";

export const DRAFT_VERSION = 1;
export const DRAFT_SAVE_DELAY_MS = 500;

export interface OnboardingDraft {
  /** The step's position in the list, from 0. */
  index: number;
  data: Partial<OnboardingData>;
}

type Check = (value: unknown) => boolean;

const isString: Check = (value) => typeof value === "string";
const isBoolean: Check = (value) => typeof value === "boolean";
const oneOf =
  (list: readonly unknown[]): Check =>
  (value) =>
    list.includes(value);
const orNull =
  (check: Check): Check =>
  (value) =>
    value === null || check(value);
const isCoordinate: Check = (value) => typeof value === "number" && Number.isFinite(value);
const listOf =
  (check: Check): Check =>
  (value) =>
    Array.isArray(value) && value.every(check);
const mapOf =
  (check: Check): Check =>
  (value) =>
    typeof value === "object" &&
    value !== null &&
    !Array.isArray(value) &&
    Object.values(value).every(check);

// Each field is taken only when it still has the shape the wizard writes; a
// field that does not falls back to its initial value.
const FIELDS: Readonly<Record<keyof OnboardingData, Check>> = {
  goals: listOf(isString),
  touched: listOf(
    oneOf(["interfaceTier", "growthIntent", "units", "seasonalCare", "sanctuaryName"]),
  ),
  skipped: listOf(oneOf(STEP_KEYS)),
  language: isString,
  units: oneOf(["metric", "imperial"]),
  location: isString,
  latitude: orNull(isCoordinate),
  longitude: orNull(isCoordinate),
  timezone: isString,
  weatherEnabled: isBoolean,
  rainAutoWaterEnabled: isBoolean,
  seasonalCareEnabled: isBoolean,
  namingStyle: oneOf(NAMING_STYLES),
  hasPets: orNull(isBoolean),
  interfaceTier: orNull(oneOf(INTERFACE_TIERS)),
  experience: orNull(oneOf(["new", "some", "seasoned"])),
  indoorZones: listOf(isString),
  outdoorZones: listOf(isString),
  lightByZone: mapOf(oneOf([...LIGHT_LEVELS, UNSURE_LIGHT])),
  facingByZone: mapOf(oneOf(FACINGS)),
  pushEnabled: isBoolean,
  emailEnabled: isBoolean,
  deliveryTime: isString,
  sanctuaryName: isString,
  displayName: orNull(isString),
  growthIntent: oneOf(GROWTH_INTENTS),
};

function draftData(value: unknown): Partial<OnboardingData> {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return {};
  const source = value as Record<string, unknown>;
  const kept: Record<string, unknown> = {};
  for (const [field, check] of Object.entries(FIELDS)) {
    if (Object.hasOwn(source, field) && check(source[field])) kept[field] = source[field];
  }
  if (kept.goals) kept.goals = asGoals(kept.goals);
  return kept as Partial<OnboardingData>;
}

/** A stored draft, or null when there is none this wizard can read. */
export function parseDraft(text: string | null): OnboardingDraft | null {
  if (!text) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof parsed !== "object" || parsed === null) return null;
  const { v, index, data } = parsed as Record<string, unknown>;
  if (v !== DRAFT_VERSION) return null;
  const position =
    typeof index === "number" && Number.isFinite(index) ? clampStep(index + 1) - 1 : 0;
  return { index: position, data: draftData(data) };
}

export function serializeDraft(index: number, data: OnboardingData): string {
  return JSON.stringify({ v: DRAFT_VERSION, index, data });
}

/** Storage that refuses is as good as empty: the wizard then starts from defaults. */
export async function readDraft(
  store: SessionStore,
  userId: string,
): Promise<OnboardingDraft | null> {
  try {
    return parseDraft(await store.getItem(onboardingDraftKey(userId)));
  } catch {
    return null;
  }
}

export async function ignoringFailure(write: () => Promise<void>): Promise<void> {
  try {
    await write();
  } catch {
    // A lost draft or flag only means starting from defaults next time.
  }
}
