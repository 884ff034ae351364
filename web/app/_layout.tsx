import type { ReactNode } from "react";
import { Outlet } from "react-router";
import { DataProvider } from "@core/data/data-provider";
import { secureStorage } from "@core/data/secure-storage";
import { SignedImageStoreProvider } from "@core/data/signed-image-store-provider";
import { LocaleProvider } from "@core/i18n/locale-provider";
import { ToastProvider } from "@core/toasts/toast-provider";
import { AuthProvider } from "@features/auth/auth-provider";
import { captureSignupShellDraft } from "@features/auth/signup-shell-draft";
import { useAuth } from "@features/auth/use-auth";
import { installFocusRing } from "@frame/boot/focus-ring";
import { loadFonts } from "@frame/boot/load-fonts";
import { DesktopListeners } from "@frame/desktop-listeners";
import { RootListeners } from "@frame/root-listeners";
import "./global.css";

// Once, when the page first evaluates its frame: before any screen paints.
loadFonts();
installFocusRing();
captureSignupShellDraft();

/** Signed photo addresses belong to whoever is signed in. */
function SessionImages({ children }: { children: ReactNode }) {
  const { user } = useAuth();
  return <SignedImageStoreProvider userId={user?.id}>{children}</SignedImageStoreProvider>;
}

export default function RootLayout() {
  return (
    <AuthProvider>
      <DataProvider>
        <SessionImages>
          <LocaleProvider storage={secureStorage}>
            <ToastProvider>
              <RootListeners />
              <DesktopListeners />
              <div className="stack-screen">
                <Outlet />
              </div>
            </ToastProvider>
          </LocaleProvider>
        </SessionImages>
      </DataProvider>
    </AuthProvider>
  );
}
