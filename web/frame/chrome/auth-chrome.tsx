import { useRef, type ReactNode } from "react";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { DesktopUpdateBanner } from "@features/desktop";
import { useTranslation } from "@core/i18n/use-translation";
import { AuthGate } from "@frame/gates/auth-gate";
import { AppSidebar } from "@frame/navigation/app-sidebar";
import { showsSidebarShell } from "@core/layout/breakpoints";
import { MobileTabBar } from "@frame/navigation/mobile-tab-bar";
import { PalettePlantsProvider } from "@frame/palette/palette-plants-provider";
import {
  SIDEBAR_EXPANDED_WIDTH,
  SIDEBAR_RAIL_WIDTH,
  useSidebarState,
} from "@core/layout/sidebar-store";
import { useAdvancedNav } from "@frame/navigation/use-advanced-nav";
import { useRouteIdentity } from "@frame/navigation/use-route-identity";
import { useWindowWidth } from "@core/layout/use-window-width";
import { AuthNav } from "./auth-nav";

export const MAIN_REGION_ID = "main-content";

interface AuthChromeProps {
  children: ReactNode;
  fullBleed?: boolean;
  hideTopBar?: boolean;
}

/** The signed-in frame: top bar, sidebar or bottom bar, and the gates around the screen. */
export function AuthChrome({ children, fullBleed = false, hideTopBar = false }: AuthChromeProps) {
  const { t } = useTranslation("sanctuary");
  const main = useRef<HTMLElement>(null);
  const announcer = useRef<HTMLDivElement>(null);
  const withSidebar = showsSidebarShell(useWindowWidth(), isDesktopShell);
  const { collapsed } = useSidebarState();
  const advancedNav = useAdvancedNav();
  const title = useRouteIdentity(main, announcer);

  return (
    <div
      className={`auth-chrome${withSidebar ? " has-sidebar" : " has-tab-bar"}`}
      style={
        withSidebar
          ? { paddingInlineStart: collapsed ? SIDEBAR_RAIL_WIDTH : SIDEBAR_EXPANDED_WIDTH }
          : undefined
      }
    >
      {/* A title element rather than an assignment: it leaves with the frame, so a page that sets
          none falls back to the entry page's own. */}
      {title && <title>{title}</title>}
      <a className="skip-link" href={`#${MAIN_REGION_ID}`}>
        {t("frame.skipToContent")}
      </a>
      {withSidebar && <AppSidebar advancedNav={advancedNav} />}
      <div className="auth-chrome__column">
        {!hideTopBar && (
          <PalettePlantsProvider>
            <AuthNav withSidebar={withSidebar} />
          </PalettePlantsProvider>
        )}
        <main
          id={MAIN_REGION_ID}
          ref={main}
          className={`auth-chrome__main${fullBleed ? " is-full-bleed" : ""}`}
        >
          <DesktopUpdateBanner />
          <AuthGate>{children}</AuthGate>
        </main>
      </div>
      {!withSidebar && <MobileTabBar />}
      <div ref={announcer} className="visually-hidden" aria-live="polite" aria-atomic="true" />
    </div>
  );
}
