import { useRef, type KeyboardEvent, type ReactNode } from "react";
import { useShadowText, type SpecimenTab } from "@features/shadow";

const tabId = (tab: SpecimenTab) => `specimen-tab-${tab}`;
const panelId = (tab: SpecimenTab) => `specimen-panel-${tab}`;

/** The page's tabs: arrow keys, Home and End move between them, as a tab list does. */
export function SpecimenTabs({
  tabs,
  current,
  onSelect,
  children,
}: {
  tabs: readonly SpecimenTab[];
  current: SpecimenTab;
  onSelect(tab: SpecimenTab): void;
  children: ReactNode;
}) {
  const text = useShadowText();
  const buttons = useRef(new Map<SpecimenTab, HTMLButtonElement>());

  function move(event: KeyboardEvent, from: SpecimenTab) {
    const index = tabs.indexOf(from);
    const target = {
      ArrowRight: tabs[(index + 1) % tabs.length],
      ArrowLeft: tabs[(index - 1 + tabs.length) % tabs.length],
      Home: tabs[0],
      End: tabs[tabs.length - 1],
    }[event.key];
    if (!target) return;
    event.preventDefault();
    onSelect(target);
    buttons.current.get(target)?.focus();
  }

  return (
    <div className="specimen-tabs">
      <div className="specimen-tabs__list" role="tablist" aria-label={text("tabs.label")}>
        {tabs.map((tab) => (
          <button
            key={tab}
            ref={(element) => {
              if (element) buttons.current.set(tab, element);
              else buttons.current.delete(tab);
            }}
            type="button"
            role="tab"
            id={tabId(tab)}
            aria-selected={tab === current}
            aria-controls={panelId(tab)}
            tabIndex={tab === current ? 0 : -1}
            className="specimen-tabs__tab"
            onClick={() => onSelect(tab)}
            onKeyDown={(event) => move(event, tab)}
          >
            {text(`tabs.${tab}`)}
          </button>
        ))}
      </div>
      <div
        role="tabpanel"
        id={panelId(current)}
        aria-labelledby={tabId(current)}
        className="specimen-tabs__panel"
      >
        {children}
      </div>
    </div>
  );
}
