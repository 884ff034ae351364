import type { ComponentType } from "react";
import { Link } from "react-router";
import { ARCHIVE_RETENTION_DAYS } from "@features/plants";
import { APP_VERSION, SUPPORT_EMAIL } from "@core/config/settings";
import { fillTemplate } from "@core/i18n/fill-template";
import { PublicChrome } from "@frame/chrome/public-chrome";
import { TITLE_SUFFIX } from "@frame/navigation/page-identity";
import { getDict } from "@core/i18n/english";

// English only, as the rest of the public site.
const { documents: DOCUMENTS, legalGists: LEGAL_GISTS } = getDict("marketing");

export type PublicDocumentKey = keyof typeof DOCUMENTS;

const LEGAL_INDEX = [
  { href: "/legal/terms", document: "terms" },
  { href: "/legal/privacy", document: "privacy" },
  { href: "/legal/cookies", document: "cookies" },
  { href: "/legal/acceptable-use", document: "acceptableUse" },
  { href: "/legal/delete-account", document: "deleteAccount" },
] as const;

const VALUES = {
  version: APP_VERSION,
  support: SUPPORT_EMAIL,
  retention: String(ARCHIVE_RETENTION_DAYS),
};

const fill = (text: string) => fillTemplate(text, VALUES);

function LegalIndex() {
  return (
    <ul className="public-document__index">
      {LEGAL_INDEX.map((entry) => (
        <li key={entry.href}>
          <Link to={entry.href}>{DOCUMENTS[entry.document].title}</Link>
          <span>{LEGAL_GISTS[entry.document]}</span>
        </li>
      ))}
    </ul>
  );
}

/** A public page that is one short document, in the public frame, with its own title. */
export function publicDocumentScreen(key: PublicDocumentKey): ComponentType {
  const document = DOCUMENTS[key];
  return function PublicDocumentScreen() {
    return (
      <PublicChrome>
        <title>{`${document.title} · ${TITLE_SUFFIX}`}</title>
        <article className="public-document">
          <h1>{document.title}</h1>
          <p className="public-document__lead">{fill(document.lead)}</p>
          {key === "legal" && <LegalIndex />}
          {document.sections.map((section) => (
            <section key={section.heading}>
              <h2>{fill(section.heading)}</h2>
              {section.paragraphs.map((paragraph) => (
                <p key={paragraph}>{fill(paragraph)}</p>
              ))}
            </section>
          ))}
        </article>
      </PublicChrome>
    );
  };
}
