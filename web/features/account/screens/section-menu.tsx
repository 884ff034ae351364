import { ChevronRight, CircleHelp } from "lucide-react";
import { Link } from "react-router";
import { GUARDIAN_MENU, matchesQuery, sectionInfo, type AccountSection } from "../sections";
import { useAccountText } from "./use-account-text";

export function SectionMenu({
  query,
  values,
  current,
  onChoose,
}: {
  query: string;
  values: Partial<Record<AccountSection, string>>;
  current: AccountSection | null;
  onChoose(section: AccountSection): void;
}) {
  const text = useAccountText();
  const searching = query.trim() !== "";
  // The profile has a card of its own above the menu, which a search does not narrow: while
  // searching it is listed with the account's sections, so "password" or "theme" lead there.
  const candidates = (sections: readonly AccountSection[], key: string) =>
    searching && key === "account" ? (["profile", ...sections] as const) : sections;
  const groups = GUARDIAN_MENU.map((group) => ({
    group,
    sections: candidates(group.sections, group.key).filter((key) =>
      matchesQuery(query, [
        text(`nav.${key}`),
        text(`blurb.${key}`),
        values[key],
        text(`keywords.${key}`),
      ]),
    ),
    help: group.link && matchesQuery(query, [text(`hub.${group.link.key}`)]) ? group.link : null,
  })).filter(({ sections, help }) => sections.length > 0 || help);

  if (groups.length === 0) return <p className="settings-empty">{text("hub.noMatch")}</p>;
  return (
    <nav className="section-menu" aria-label={text("hub.title")}>
      {groups.map(({ group, sections, help }) => (
        <section key={group.key} className="section-menu__group">
          <h2>{text(`hub.groups.${group.key}`)}</h2>
          <ul>
            {sections.map((key) => {
              const { icon: Icon, tone } = sectionInfo(key);
              return (
                <li key={key}>
                  <button
                    type="button"
                    className={`section-link section-link--${tone}`}
                    aria-current={current === key ? "page" : undefined}
                    onClick={() => onChoose(key)}
                  >
                    <Icon aria-hidden="true" />
                    <span className="section-link__text">
                      <span className="section-link__label">{text(`nav.${key}`)}</span>
                      <span className="settings-hint">{values[key] ?? text(`blurb.${key}`)}</span>
                    </span>
                    <ChevronRight aria-hidden="true" />
                  </button>
                </li>
              );
            })}
            {help && (
              <li>
                <Link className="section-link" to={help.href}>
                  <CircleHelp aria-hidden="true" />
                  <span className="section-link__label">{text(`hub.${help.key}`)}</span>
                </Link>
              </li>
            )}
          </ul>
        </section>
      ))}
    </nav>
  );
}
