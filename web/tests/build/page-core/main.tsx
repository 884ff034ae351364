// An entry that mounts the page's core providers the way the root layout
// does, so a build shows how they split into chunks.
import { createRoot } from "react-dom/client";
import { DataProvider } from "@core/data/data-provider";
import { isLoadFailure } from "@core/data/load-failure";
import { QueryErrorPanel } from "@core/data/query-error-panel";
import { qk } from "@core/data/query-keys";
import { SignedImageStoreProvider } from "@core/data/signed-image-store-provider";
import { useQuery } from "@core/data/use-query";
import { LocaleProvider } from "@core/i18n/locale-provider";
import { useTranslation } from "@core/i18n/use-translation";

function Screen() {
  const { t, setLang } = useTranslation("auth");
  const query = useQuery({ queryKey: qk.sanctuary(null), queryFn: async () => [] });
  if (isLoadFailure(query)) return <QueryErrorPanel query={query} />;
  return <button onClick={() => setLang("de")}>{t("signIn.submit")}</button>;
}

createRoot(document.getElementById("root")!).render(
  <DataProvider>
    <SignedImageStoreProvider userId={null} loadClient={() => Promise.reject(new Error("none"))}>
      <LocaleProvider>
        <Screen />
      </LocaleProvider>
    </SignedImageStoreProvider>
  </DataProvider>,
);
