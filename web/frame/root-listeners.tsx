import { DesktopThemeSync } from "@core/desktop/desktop-theme-sync";
import { DesktopTrayCounter, SpecimenCarePanel } from "@features/care";
import { addSpecimenSection } from "@features/plants";
import { CareDueCountPublisher } from "./navigation/care-due-count";

// The specimen page lists its care without the plants feature depending on care.
addSpecimenSection(SpecimenCarePanel);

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
