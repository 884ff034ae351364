// Where care logging plugs into a specimen's page. Care builds on specimens, so the page cannot
// import it: the frame hands care's pieces over once as the page starts, and until then (or in a
// build without care) each slot renders nothing. The page alone decides where each piece goes
// and when it is offered (never on an archived plant).
import type { ComponentType } from "react";
import type { Specimen } from "../model/specimen";

export interface SpecimenHydrateRequestProps {
  specimen: Specimen;
  onClosed(): void;
}

export interface RemoveCareEntryProps {
  specimen: Specimen;
  logId: string;
  onClosed(): void;
}

/** What care supplies to the page. */
export interface SpecimenCareSlots {
  CareButtons: ComponentType<{ specimen: Specimen }>;
  HydrateRequest: ComponentType<SpecimenHydrateRequestProps>;
  SoilCheck: ComponentType<{ specimen: Specimen }>;
  LogPastCare: ComponentType<{ specimen: Specimen }>;
  RemoveEntry: ComponentType<RemoveCareEntryProps>;
}

let provided: SpecimenCareSlots | null = null;

export function provideSpecimenCare(slots: SpecimenCareSlots): void {
  provided = slots;
}

/** The Now tab's care buttons and the dialogs they open. */
export function SpecimenCareButtons({ specimen }: { specimen: Specimen }) {
  const Slot = provided?.CareButtons;
  return Slot ? <Slot specimen={specimen} /> : null;
}

/** The hydrate dialog the page was asked for, over whichever tab is showing. */
export function SpecimenHydrateRequest(props: SpecimenHydrateRequestProps) {
  const Slot = provided?.HydrateRequest;
  return Slot ? <Slot {...props} /> : null;
}

/** The soil check beside the hydration reading. */
export function SpecimenSoilCheck({ specimen }: { specimen: Specimen }) {
  const Slot = provided?.SoilCheck;
  return Slot ? <Slot specimen={specimen} /> : null;
}

/** The journal's "Log past care" entry. */
export function LogPastCareEntry({ specimen }: { specimen: Specimen }) {
  const Slot = provided?.LogPastCare;
  return Slot ? <Slot specimen={specimen} /> : null;
}

/** The question before one journal entry is removed, and the removal. */
export function RemoveJournalEntry(props: RemoveCareEntryProps) {
  const Slot = provided?.RemoveEntry;
  return Slot ? <Slot {...props} /> : null;
}
