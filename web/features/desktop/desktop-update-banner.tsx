import { X } from "lucide-react";
import { ARTIFACT_HOST } from "@core/config/settings";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { fillTemplate } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { breakpointFor } from "@core/layout/breakpoints";
import { useWindowWidth } from "@core/layout/use-window-width";
import { clearManualResult } from "./update-store";
import { megabytes } from "./update-view";
import { useDesktopUpdate } from "./use-desktop-update";
import "./desktop-update-banner.css";

/** The release check's notice at the top of a frame; nothing outside the shell. */
export function DesktopUpdateBanner() {
  return isDesktopShell ? <UpdateNotice /> : null;
}

function UpdateNotice() {
  const { t } = useTranslation("desktop");
  const { view, installedVersion, download, dismiss } = useDesktopUpdate();
  const roomy = breakpointFor(useWindowWidth()) !== "xs";
  if (!view) return null;

  const current = installedVersion ?? "";
  let title: string;
  let message: string;
  if (view.kind === "update") {
    title = fillTemplate(t("update.available.title"), { version: view.offer.version });
    const key = roomy ? "update.available.message" : "update.available.messageShort";
    message = fillTemplate(t(key), { current });
  } else if (view.kind === "current") {
    title = t("update.current.title");
    message = fillTemplate(t("update.current.message"), { current });
  } else {
    title = t("update.error.title");
    message = fillTemplate(t("update.error.message"), { host: ARTIFACT_HOST });
  }
  const size = view.kind === "update" ? megabytes(view.offer.bytes) : null;

  return (
    <section className="desktop-update" aria-label={t("update.label")} aria-live="polite">
      <div className="desktop-update__text">
        <p className="desktop-update__title">{title}</p>
        <p className="desktop-update__message">{message}</p>
      </div>
      {view.kind === "update" && (
        <button type="button" className="button desktop-update__download" onClick={download}>
          {t("update.available.download")}
          {size !== null && ` · ${fillTemplate(t("update.available.size"), { size })}`}
        </button>
      )}
      <button
        type="button"
        className="desktop-update__dismiss"
        aria-label={t("update.dismiss")}
        // A result of a manual check has no version to hide; dismissing it just closes it.
        onClick={view.kind === "update" ? dismiss : clearManualResult}
      >
        <X aria-hidden="true" size={18} />
      </button>
    </section>
  );
}
