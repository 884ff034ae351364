import { useTranslation } from "@core/i18n/use-translation";
import { CARE_LOGGING_WORDS, type CareLoggingWords } from "./care-logging-words";

/** The logging texts of the page's language; a language without them reads English. */
export function useCareLoggingWords(): CareLoggingWords {
  const { dict } = useTranslation("sanctuary");
  return (dict as { careLogging?: CareLoggingWords }).careLogging ?? CARE_LOGGING_WORDS;
}
