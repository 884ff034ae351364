import type { ComponentType } from "react";
import { PublicChrome } from "@frame/chrome/public-chrome";
import { placeholderScreen } from "./placeholder-screen";

/** A public page not built yet, in the public frame. */
export function publicPlaceholderScreen(titleKey: string): ComponentType {
  const Placeholder = placeholderScreen("marketing", titleKey);
  return function PublicPlaceholderScreen() {
    return (
      <PublicChrome>
        <Placeholder />
      </PublicChrome>
    );
  };
}
