// The variables each dialog logs and the notices that follow, as pure functions of their inputs
// so they can be checked as tables.
import { fillTemplate } from "@core/i18n/fill-template";
import type { ExtraCareAction } from "../engine/actions";
import type { FeedingRecommendation } from "../engine/feeding";
import type { CareLogVariables } from "../data/care-log-inserts";
import type { CareLoggingWords } from "./care-logging-words";

export interface Notice {
  title: string;
  message?: string;
}

export const LOGGABLE_FEEDING_METHODS = ["liquid", "slow_release", "foliar"] as const;
export type LoggableFeedingMethod = (typeof LOGGABLE_FEEDING_METHODS)[number];

/** The chip a nourish dialog starts on: the recommendation, or a liquid feed when it says none. */
export const initialFeedingMethod = (
  recommendation: FeedingRecommendation,
): LoggableFeedingMethod => (recommendation.method === "none" ? "liquid" : recommendation.method);

export function feedingRecommendationLabel(
  recommendation: FeedingRecommendation,
  words: CareLoggingWords["nourish"],
): string {
  const method = words.methodLabels[recommendation.method];
  if (recommendation.method === "none" || !recommendation.strength) return method;
  return `${method} · ${words.strengths[recommendation.strength]}`;
}

export interface NourishInput {
  plantId: string;
  method: LoggableFeedingMethod;
  product?: string;
  npk?: string;
  loggedAt?: string;
}

export function nourishLogVars({
  plantId,
  method,
  product,
  npk,
  loggedAt,
}: NourishInput): CareLogVariables {
  const fertilizer: Record<string, string> = { method };
  if (product?.trim()) fertilizer.product = product.trim();
  if (npk?.trim()) fertilizer.npk = npk.trim();
  return {
    plantId,
    actionType: "fertilizing",
    details: { fertilizer },
    alsoWater: method === "liquid",
    ...(loggedAt ? { loggedAt } : {}),
  };
}

export function nourishToastMessage(
  withWatering: boolean,
  intervalDays: number | null,
  words: CareLoggingWords["nourish"],
): string {
  if (intervalDays !== null)
    return fillTemplate(withWatering ? words.toastBothNext : words.toastFeedNext, {
      days: intervalDays,
    });
  return withWatering ? words.toastBoth : words.toastFeed;
}

export function hydrateLogVars(
  plantId: string,
  amountMl: number | null,
  suggestedMl: number | null,
): CareLogVariables {
  if (amountMl === null) return { plantId, actionType: "watering", generated: true };
  return {
    plantId,
    actionType: "watering",
    notes: `${amountMl}ml`,
    details: { amount_ml: amountMl, suggested_ml: suggestedMl },
    generated: true,
  };
}

export function hydrateNotice(
  name: string,
  amountMl: number | null,
  intervalDays: number | null,
  words: CareLoggingWords["hydrate"],
): Notice {
  const values = { volume: amountMl ?? "", days: intervalDays ?? "" };
  const template =
    amountMl === null
      ? intervalDays === null
        ? words.toastInGround
        : words.toastInGroundNext
      : intervalDays === null
        ? words.toastAmount
        : words.toastAmountNext;
  return {
    title: fillTemplate(words.toastTitle, { name }),
    message: fillTemplate(template, values),
  };
}

export const extraLogVars = (plantId: string, action: ExtraCareAction): CareLogVariables => ({
  plantId,
  actionType: action,
  generated: true,
});

export function extraToastCopy(
  name: string,
  action: ExtraCareAction,
  intervalDays: number | null,
  words: CareLoggingWords["extra"],
): Notice {
  const title = fillTemplate(action === "rotate" ? words.rotateTitle : words.mistTitle, { name });
  if (intervalDays === null) return { title };
  const template = action === "rotate" ? words.rotateMessage : words.mistMessage;
  return { title, message: fillTemplate(template, { days: intervalDays }) };
}

export interface RepotChoice {
  inGround: boolean;
  /** The pot's largest diameter in cm and its volume in litres, when a pot was chosen. */
  pot: { diameterCm: number | null; volumeL: number | null } | null;
  soilName: string | null;
}

export function repotNote(choice: RepotChoice, words: CareLoggingWords["repot"]): string {
  if (choice.inGround) return words.noteInGround;
  const parts: string[] = [];
  if (choice.pot) {
    const size = [
      choice.pot.diameterCm !== null ? `⌀${Math.round(choice.pot.diameterCm)}cm` : null,
      choice.pot.volumeL !== null ? `${choice.pot.volumeL}L` : null,
    ].filter(Boolean);
    if (size.length > 0) parts.push(size.join(" "));
  }
  if (choice.soilName) parts.push(choice.soilName);
  return parts.length > 0 ? `${words.note} · ${parts.join(" · ")}` : words.note;
}

/** The care history's name of an action. */
export function labelForAction(actionType: string, words: CareLoggingWords["labels"]): string {
  const aliases: Record<string, keyof CareLoggingWords["labels"]> = {
    water: "water",
    watering: "water",
    fertilize: "fertilize",
    fertilizing: "fertilize",
    photo: "photo",
    rotate: "rotate",
    rotation: "rotate",
    mist: "mist",
    repot: "repot",
    repotting: "repot",
    prune: "prune",
    pruning: "prune",
    diagnostic: "diagnostic",
  };
  const known = aliases[actionType];
  if (known) return words[known];
  return actionType.charAt(0).toUpperCase() + actionType.slice(1);
}

const NO_PLANT_SENTENCE = "No plant found in this frame — nothing was recorded.";
const NO_PLANT_PRESENTABLE = "No plant found in this frame, so nothing was recorded.";

/**
 * Notes the page composed read as sentences: their em dashes become a colon, then commas. Typed
 * notes are the user's own and stay as written.
 */
export function withPresentableNote<
  T extends { notes: string | null; details: Readonly<Record<string, unknown>> },
>(event: T): T {
  const note = event.notes;
  if (event.details.generated !== true || !note || !note.includes("—")) return event;
  const replaced = note.replace(NO_PLANT_SENTENCE, NO_PLANT_PRESENTABLE);
  const first = replaced.replace(" — ", ": ");
  return { ...event, notes: first.replaceAll(" — ", ", ").replaceAll("—", ", ") };
}

/** "Today", "Yesterday" or "{days} days ago". */
export function daysAgoLabel(days: number, words: CareLoggingWords["past"]): string {
  if (days === 0) return words.today;
  if (days === 1) return words.yesterday;
  return fillTemplate(words.daysAgo, { days });
}

export const BACKFILL_MAX_DAYS = 60;
export const BACKFILL_DEFAULT_DAYS = 1;

/** The backfilled time: the same time of day, whole days back. */
export const backfillIso = (daysAgo: number, nowMs: number): string =>
  new Date(nowMs - daysAgo * 86_400_000).toISOString();

export const clampBackfillDays = (days: number): number =>
  Math.min(BACKFILL_MAX_DAYS, Math.max(0, Math.round(days)));
