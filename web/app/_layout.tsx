import type { ReactNode } from "react";
import { DesktopThemeSync } from "../core/desktop/desktop-theme-sync";

export default function RootLayout({ children }: { children: ReactNode }) {
  return (
    <>
      <DesktopThemeSync />
      {children}
    </>
  );
}
