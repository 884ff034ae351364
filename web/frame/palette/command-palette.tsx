import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { useLocation, useNavigate } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { rememberFeedbackSource } from "@features/account/feedback-source";
import { buildPaletteEntries, FEEDBACK_HREF, type PaletteEntry } from "./palette-entries";
import { filterPalette, groupMatches, moveHighlight } from "./palette-filter";
import { usePalettePlants } from "./palette-plants";

export default function CommandPalette({ onClose }: { onClose(): void }) {
  const { t, dict } = useTranslation("sanctuary");
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const plants = usePalettePlants();
  const [query, setQuery] = useState("");
  const [highlight, setHighlight] = useState(0);
  const listId = useId();
  const input = useRef<HTMLInputElement>(null);

  const entries = useMemo(() => buildPaletteEntries(dict, plants), [dict, plants]);
  const matches = useMemo(() => filterPalette(entries, query), [entries, query]);
  const sections = useMemo(() => groupMatches(matches), [matches]);
  // Rows in the order shown, which grouping may differ from the match order.
  const rows = useMemo(() => sections.flatMap((section) => section.entries), [sections]);

  useEffect(() => input.current?.focus(), []);

  const open = (entry: PaletteEntry) => {
    if (entry.href === FEEDBACK_HREF) rememberFeedbackSource(pathname);
    onClose();
    void navigate(entry.href);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((at) => moveHighlight(at, event.key === "ArrowDown" ? 1 : -1, rows.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      const entry = rows[highlight];
      if (entry) open(entry);
    } else if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    }
  };

  const optionId = (key: string) => `${listId}-${key}`;
  const highlighted = rows[highlight];

  return (
    <div className="palette-backdrop" onMouseDown={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={t("palette.label")}
        className="palette"
        onMouseDown={(event) => event.stopPropagation()}
        onKeyDown={onKeyDown}
      >
        <input
          ref={input}
          className="palette__input"
          role="combobox"
          aria-expanded="true"
          aria-controls={listId}
          aria-activedescendant={highlighted ? optionId(highlighted.key) : undefined}
          aria-label={t("palette.label")}
          placeholder={t("palette.placeholder")}
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setHighlight(0);
          }}
        />
        {rows.length === 0 ? (
          <p className="palette__empty">{t("palette.empty")}</p>
        ) : (
          <div id={listId} role="listbox" className="palette__list" aria-label={t("palette.label")}>
            {sections.map((section) => (
              <div
                role="group"
                key={section.group}
                aria-label={t(`palette.groups.${section.group}`)}
              >
                <p className="palette__group" aria-hidden="true">
                  {t(`palette.groups.${section.group}`)}
                </p>
                {section.entries.map((entry) => {
                  const at = rows.indexOf(entry);
                  const Icon = entry.icon;
                  return (
                    <div
                      key={entry.key}
                      id={optionId(entry.key)}
                      role="option"
                      aria-selected={at === highlight}
                      className={`palette__option${at === highlight ? " is-highlighted" : ""}`}
                      onMouseEnter={() => setHighlight(at)}
                      onClick={() => open(entry)}
                    >
                      <Icon aria-hidden="true" className="palette__icon" />
                      <span className="palette__label">{entry.label}</span>
                      {entry.detail && <span className="palette__detail">{entry.detail}</span>}
                    </div>
                  );
                })}
              </div>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}
