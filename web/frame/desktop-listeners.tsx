import { DesktopDeepLinkListener, DesktopMenuListener } from "@features/desktop";

/** The root layout's listeners for the shell's menu and deep links; they render nothing. */
export function DesktopListeners() {
  return (
    <>
      <DesktopMenuListener />
      <DesktopDeepLinkListener />
    </>
  );
}
