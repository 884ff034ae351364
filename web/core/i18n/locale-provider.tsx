import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { FALLBACK_LOCALE, isVisibleLang, type Lang } from "./langs";
import { LocaleContext, type LocaleState } from "./locale-context";
import { LOCALE_STORAGE_KEY, localStorageStore, type KeyValueStore } from "./locale-store";
import { localeTables } from "./locale-tables";

interface LocaleProviderProps {
  children: ReactNode;
  initialLang?: Lang;
  /** Where the choice is kept; the session store once there is one. */
  storage?: KeyValueStore;
}

async function quietly<T>(run: () => T | Promise<T>): Promise<T | undefined> {
  try {
    return await run();
  } catch {
    return undefined;
  }
}

export function LocaleProvider({
  children,
  initialLang,
  storage = localStorageStore,
}: LocaleProviderProps) {
  const [lang, setCurrentLang] = useState<Lang>(initialLang ?? FALLBACK_LOCALE);
  const [loadedTables, setLoadedTables] = useState(0);
  // A language given or picked here outranks the saved one, even if that read is still out.
  const decided = useRef(initialLang !== undefined);

  // The saved choice is read once, when the provider starts.
  useEffect(() => {
    if (decided.current) return;
    let live = true;
    void quietly(() => storage.getItem(LOCALE_STORAGE_KEY)).then((saved) => {
      if (live && !decided.current && isVisibleLang(saved)) setCurrentLang(saved);
    });
    return () => {
      live = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a store handed in later is not asked again
  }, []);

  useEffect(() => {
    if (localeTables.has(lang)) return;
    let live = true;
    void localeTables.load(lang).then((loaded) => {
      if (live && loaded) setLoadedTables((count) => count + 1);
    });
    return () => {
      live = false;
    };
  }, [lang]);

  const setLang = useCallback(
    (code: Lang) => {
      decided.current = true;
      setCurrentLang(code);
      void quietly(() => storage.setItem(LOCALE_STORAGE_KEY, code));
    },
    [storage],
  );

  const state = useMemo<LocaleState>(
    () => ({ lang, setLang, loadedTables }),
    [lang, setLang, loadedTables],
  );
  return <LocaleContext value={state}>{children}</LocaleContext>;
}
