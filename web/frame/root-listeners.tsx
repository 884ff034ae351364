import { DesktopThemeSync } from "@core/desktop/desktop-theme-sync";
import {
  DesktopTrayCounter,
  LogPastCareButton,
  RemoveCareLogDialog,
  SoilCheckButton,
  SpecimenCareButtons,
  SpecimenHydrateIntent,
} from "@features/care";
import { provideSpecimenCare } from "@features/plants";
import { CareDueCountPublisher } from "./navigation/care-due-count";

// The specimen page offers care without the plants feature depending on care.
provideSpecimenCare({
  CareButtons: SpecimenCareButtons,
  HydrateRequest: SpecimenHydrateIntent,
  SoilCheck: SoilCheckButton,
  LogPastCare: LogPastCareButton,
  RemoveEntry: RemoveCareLogDialog,
});

/** The root layout's listeners; none of them renders anything. */
export function RootListeners() {
  return (
    <>
      <DesktopThemeSync />
      <CareDueCountPublisher />
      <DesktopTrayCounter />
    </>
  );
}
