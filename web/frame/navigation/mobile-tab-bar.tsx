import { useRef } from "react";
import { useLocation, useNavigate } from "react-router";
import { fillPlaceholder } from "@core/i18n/fill-template";
import { useTranslation } from "@core/i18n/use-translation";
import { normalizePath } from "@core/routing/paths";
import { useBarMinimised } from "./bar-minimised";
import { careLabelWithCount } from "./care-label";
import { useCareDueCountBadge } from "./care-due-count";
import { matchActive } from "./match-active";
import { buildNavModel, entryByKey, MOBILE_BAR_KEYS, type NavEntry } from "./nav-model";
import { scrollToTop } from "./scroll-to-top";

export function MobileTabBar() {
  const { t, dict } = useTranslation("sanctuary");
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const careDue = useCareDueCountBadge();
  const minimised = useBarMinimised();
  const model = buildNavModel(dict);
  const entries = MOBILE_BAR_KEYS.map((key) => entryByKey(model, key)!);
  const capture = entryByKey(model, "identify")!;
  const active = entries.find((entry) => matchActive(entry, pathname, search));
  const lastActive = useRef<NavEntry>(entries[0]!);
  if (active) lastActive.current = active;

  const press = (entry: NavEntry) => {
    if (normalizePath(pathname) === normalizePath(entry.href)) {
      scrollToTop(true);
      return;
    }
    void Promise.resolve(navigate(entry.href)).then(() => scrollToTop(false));
  };

  const spokenLabel = (entry: NavEntry) =>
    entry.key === "care" ? careLabelWithCount(entry.label, careDue, t("nav.careDue")) : entry.label;

  const item = (entry: NavEntry, label: string, visible: string) => {
    const Icon = entry.icon;
    const isActive = matchActive(entry, pathname, search);
    return (
      <button
        key={entry.key}
        type="button"
        className={`tab-bar__item${isActive ? " is-active" : ""}`}
        aria-current={isActive ? "page" : undefined}
        aria-label={label}
        onClick={() => press(entry)}
      >
        <Icon aria-hidden="true" />
        <span className="tab-bar__label">{visible}</span>
        {entry.key === "care" && careDue > 0 && (
          <span className="badge" aria-hidden="true">
            {careDue}
          </span>
        )}
      </button>
    );
  };

  if (minimised) {
    const entry = lastActive.current;
    const here = normalizePath(pathname) === normalizePath(entry.href);
    const template = here ? t("nav.bar.backToTop") : t("nav.bar.goTo");
    return (
      <nav className="tab-bar is-minimised" aria-label={t("nav.bar.label")}>
        {item(entry, fillPlaceholder(template, "tab", entry.label), entry.label)}
      </nav>
    );
  }

  return (
    <nav className="tab-bar" aria-label={t("nav.bar.label")}>
      {entries.map((entry) => item(entry, spokenLabel(entry), entry.label))}
      <button
        type="button"
        className="tab-bar__capture"
        aria-label={capture.label}
        onClick={() => void navigate(capture.href)}
      >
        <capture.icon aria-hidden="true" />
      </button>
    </nav>
  );
}
