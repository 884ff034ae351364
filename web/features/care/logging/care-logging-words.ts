import { getDict } from "@core/i18n/english";

/** The logging texts in English; dialogs pass their language's group of the same shape. */
export const CARE_LOGGING_WORDS = getDict("sanctuary").careLogging;

export type CareLoggingWords = typeof CARE_LOGGING_WORDS;
