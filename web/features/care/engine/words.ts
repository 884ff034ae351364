import { getDict } from "@core/i18n/english";

/** The engine's words in English; screens pass their language's group of the same shape. */
export const CARE_WORDS = getDict("sanctuary").care;

export type CareWords = typeof CARE_WORDS;
