import type { ComponentType } from "react";
import type { Namespace } from "@core/i18n/namespaces";
import { useTranslation } from "@core/i18n/use-translation";

/** The screen of a route whose real screen has not been built yet: it names the screen. */
export function placeholderScreen(namespace: Namespace, titleKey: string): ComponentType {
  return function PlaceholderScreen() {
    const { t } = useTranslation(namespace);
    return (
      <section className="placeholder-screen">
        <h1>{t(titleKey)}</h1>
      </section>
    );
  };
}
