import type { Dictionary } from "./dictionary";
import { ENGLISH } from "./english";
import type { Lang } from "./langs";
import { REGISTERED_LOCALE_NAMESPACES, type Namespace } from "./namespaces";

export type TableLoader = (lang: Lang, namespace: Namespace) => Promise<Dictionary>;
type LanguageTables = Readonly<Partial<Record<Namespace, Dictionary>>>;

type Chunk = () => Promise<{ default: Dictionary }>;

// Each import is a chunk of its own, fetched only when its language is chosen.
// English is absent: it is already in the main bundle.
const CHUNKS: Readonly<Partial<Record<Lang, Partial<Record<Namespace, Chunk>>>>> = {
  de: {
    onboarding: () => import("@locales/de/onboarding"),
    auth: () => import("@locales/de/auth"),
    plants: () => import("@locales/de/plants"),
    consent: () => import("@locales/de/consent"),
  },
  es: {
    onboarding: () => import("@locales/es/onboarding"),
    auth: () => import("@locales/es/auth"),
    plants: () => import("@locales/es/plants"),
    consent: () => import("@locales/es/consent"),
  },
  fr: {
    onboarding: () => import("@locales/fr/onboarding"),
    auth: () => import("@locales/fr/auth"),
    plants: () => import("@locales/fr/plants"),
    consent: () => import("@locales/fr/consent"),
  },
  ro: {
    onboarding: () => import("@locales/ro/onboarding"),
    auth: () => import("@locales/ro/auth"),
    plants: () => import("@locales/ro/plants"),
    consent: () => import("@locales/ro/consent"),
    sensors: () => import("@locales/ro/sensors"),
  },
  ar: {
    onboarding: () => import("@locales/ar/onboarding"),
    auth: () => import("@locales/ar/auth"),
    plants: () => import("@locales/ar/plants"),
    consent: () => import("@locales/ar/consent"),
  },
  hi: {
    onboarding: () => import("@locales/hi/onboarding"),
    auth: () => import("@locales/hi/auth"),
    plants: () => import("@locales/hi/plants"),
    consent: () => import("@locales/hi/consent"),
  },
  ja: {
    onboarding: () => import("@locales/ja/onboarding"),
    auth: () => import("@locales/ja/auth"),
    plants: () => import("@locales/ja/plants"),
    consent: () => import("@locales/ja/consent"),
  },
  zh: {
    onboarding: () => import("@locales/zh/onboarding"),
    auth: () => import("@locales/zh/auth"),
    plants: () => import("@locales/zh/plants"),
    consent: () => import("@locales/zh/consent"),
  },
};

/** Fetches one table's chunk. */
export const loadTableChunk: TableLoader = async (lang, namespace) => {
  const chunk = CHUNKS[lang]?.[namespace];
  if (!chunk) throw new Error(`no table for ${lang}/${namespace}`);
  return (await chunk()).default;
};

export interface LocaleTables {
  /** The language's table for the namespace, when it is in memory. */
  table(lang: Lang, namespace: Namespace): Dictionary | undefined;
  has(lang: Lang): boolean;
  /** Loads all of a language's tables together; true when they are in memory afterwards. */
  load(lang: Lang): Promise<boolean>;
}

export function createLocaleTables(loader: TableLoader): LocaleTables {
  const loaded = new Map<Lang, LanguageTables>([["en", ENGLISH]]);
  const inFlight = new Map<Lang, Promise<boolean>>();

  async function loadAll(lang: Lang): Promise<LanguageTables> {
    const namespaces = REGISTERED_LOCALE_NAMESPACES[lang];
    const tables = await Promise.all(namespaces.map((namespace) => loader(lang, namespace)));
    return Object.fromEntries(namespaces.map((namespace, at) => [namespace, tables[at]]));
  }

  return {
    table: (lang, namespace) => loaded.get(lang)?.[namespace],
    has: (lang) => loaded.has(lang),
    load(lang) {
      if (loaded.has(lang)) return Promise.resolve(true);
      let pending = inFlight.get(lang);
      if (!pending) {
        pending = loadAll(lang).then(
          (tables) => {
            loaded.set(lang, tables);
            return true;
          },
          // Lookups fall back to English; a later switch to the language tries again.
          () => false,
        );
        pending.finally(() => inFlight.delete(lang));
        inFlight.set(lang, pending);
      }
      return pending;
    },
  };
}

/** The page's tables: loaded once, kept for the page's lifetime. */
export const localeTables = createLocaleTables(loadTableChunk);
