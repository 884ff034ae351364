// Where the care dialogs plug into a specimen's page. The care buttons, the hydrate dialog,
// "Log past care" and the removal of a journal entry belong to care logging; until it supplies
// them these render nothing, and the page already decides where each goes and when it is
// offered (never on an archived plant).
import type { ReactNode } from "react";
import type { JournalEntry } from "@features/shadow";
import type { Specimen } from "../model/specimen";

export interface SpecimenCareButtonsProps {
  specimen: Specimen;
  /** The address asked for the hydrate dialog (`?hydrate=1`): open it once, then report back. */
  hydrateRequested: boolean;
  onHydrateOpened(): void;
}

/** The Now tab's care buttons and the hydrate dialog they open. */
export const SpecimenCareButtons: (props: SpecimenCareButtonsProps) => ReactNode = () => null;

/** The journal's "Log past care" entry; the page leaves it out for archived plants. */
export const LogPastCareEntry: (props: { specimen: Specimen }) => ReactNode = () => null;

/** The removal of one deletable journal entry; the page leaves it out for archived plants. */
export const RemoveJournalEntry: (props: {
  specimen: Specimen;
  entry: Extract<JournalEntry, { kind: "care" }>;
}) => ReactNode = () => null;
