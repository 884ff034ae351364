import { specimenDisplayName, type Specimen } from "@features/plants";
import { CARE_WORDS } from "../engine/words";

/** The name the dialogs and notices call a specimen, the same as its tasks do. */
export const plantNameOf = (specimen: Pick<Specimen, "name" | "species">): string =>
  specimenDisplayName(specimen, CARE_WORDS.task.fallbackName);
