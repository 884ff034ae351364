import { DesktopThemeSync } from "@core/desktop/desktop-theme-sync";

/** The root layout's listeners; none of them renders anything. */
export function RootListeners() {
  return <DesktopThemeSync />;
}
