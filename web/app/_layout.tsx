import { Outlet } from "react-router";
import { loadSupabaseClient } from "@features/auth/supabase-client";
import { useAuth } from "@features/auth/use-auth";
import type { LoadBackendClient } from "@core/data/backend-client";
import { DataProvider } from "@core/data/data-provider";
import { SignedImageStoreProvider } from "@core/data/signed-image-store-provider";
import { LocaleProvider } from "@core/i18n/locale-provider";
import { secureStorage } from "@core/data/secure-storage";
import { installFocusRing } from "@frame/boot/focus-ring";
import { loadFonts } from "@frame/boot/load-fonts";
import { captureSignupShellDraft } from "@features/auth/signup-shell-draft";
import { RootListeners } from "@frame/root-listeners";
import { ToastProvider } from "@core/toasts/toast-provider";
import "./global.css";

// Once, when the page first evaluates its frame: before any screen paints.
loadFonts();
installFocusRing();
captureSignupShellDraft();

const loadClient: LoadBackendClient = loadSupabaseClient;

export default function RootLayout() {
  const { user } = useAuth();
  return (
    <DataProvider>
      <SignedImageStoreProvider userId={user?.id} loadClient={loadClient}>
        <LocaleProvider storage={secureStorage}>
          <ToastProvider>
            <RootListeners />
            <div className="stack-screen">
              <Outlet />
            </div>
          </ToastProvider>
        </LocaleProvider>
      </SignedImageStoreProvider>
    </DataProvider>
  );
}
