import type { ReactNode } from "react";
import { useAuth } from "@features/auth/use-auth";
import { AuthChrome } from "./auth-chrome";
import { ContentFrameContext } from "./content-frame";
import { PublicChrome } from "./public-chrome";

/** Content that signed-in users see inside their frame (with its gates) and everyone else in the public one. */
export function ContentChrome({ children }: { children: ReactNode }) {
  const { status } = useAuth();
  const frame = status === "authenticated" ? "auth" : "public";
  return (
    <ContentFrameContext value={frame}>
      {frame === "auth" ? (
        <AuthChrome>{children}</AuthChrome>
      ) : (
        <PublicChrome>{children}</PublicChrome>
      )}
    </ContentFrameContext>
  );
}
