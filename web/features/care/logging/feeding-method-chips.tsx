import { ChipGroup } from "@features/plants";
import { LOGGABLE_FEEDING_METHODS, type LoggableFeedingMethod } from "./care-log-copy";
import type { CareLoggingWords } from "./care-logging-words";

interface FeedingMethodChipsProps {
  chosen: LoggableFeedingMethod;
  onChoose(method: LoggableFeedingMethod): void;
  words: CareLoggingWords["nourish"];
  disabled?: boolean;
}

/** The feeding methods one can log, with how to do the chosen one. */
export function FeedingMethodChips({ chosen, onChoose, words, disabled }: FeedingMethodChipsProps) {
  return (
    <>
      <ChipGroup
        legend={words.methods}
        chips={LOGGABLE_FEEDING_METHODS.map((method) => ({
          id: method,
          label: words.methodLabels[method],
        }))}
        chosen={chosen}
        onChoose={(id) => onChoose(id as LoggableFeedingMethod)}
        disabled={disabled}
      />
      <p className="care-dialog__hint">{words.howTo[chosen]}</p>
    </>
  );
}
