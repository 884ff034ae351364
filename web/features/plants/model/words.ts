import { getDict } from "@core/i18n/english";

/** The model's words in English; screens pass their language's group of the same shape. */
export const SPECIMEN_WORDS = getDict("sanctuary").specimen;

export type SpecimenWords = typeof SPECIMEN_WORDS;
