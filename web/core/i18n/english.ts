import auth from "@locales/en/auth";
import consent from "@locales/en/consent";
import desktop from "@locales/en/desktop";
import marketing from "@locales/en/marketing";
import onboarding from "@locales/en/onboarding";
import plants from "@locales/en/plants";
import sanctuary from "@locales/en/sanctuary";
import sensors from "@locales/en/sensors";
import { translate, type Dictionary } from "./dictionary";
import type { Namespace } from "./namespaces";

/** English is compiled into the main bundle: it is the last word of every lookup. */
export const ENGLISH = {
  marketing,
  sanctuary,
  auth,
  onboarding,
  plants,
  consent,
  sensors,
  desktop,
} satisfies Record<Namespace, Dictionary>;

export type EnglishTables = typeof ENGLISH;

export function getDict<N extends Namespace>(namespace: N): EnglishTables[N] {
  return ENGLISH[namespace];
}

/** English lookup for code outside components. */
export function tEn(namespace: Namespace, key: string, fallback?: string): string {
  return translate([ENGLISH[namespace]], key, fallback);
}
