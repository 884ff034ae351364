import { DesktopThemeSync } from "@core/desktop/desktop-theme-sync";
import { DesktopTrayCounter } from "@features/care";
import { CareDueCountPublisher } from "./navigation/care-due-count";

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
