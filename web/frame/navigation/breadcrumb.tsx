import { ChevronLeft } from "lucide-react";
import { Link } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import type { Crumb } from "./page-identity";

export function Breadcrumb({ crumbs }: { crumbs: readonly Crumb[] }) {
  const { t } = useTranslation("sanctuary");
  return (
    <nav className="breadcrumb" aria-label={t("nav.breadcrumb")}>
      <ol>
        {crumbs.map((crumb, at) =>
          at === crumbs.length - 1 ? (
            <li key={crumb.href} aria-current="page">
              {crumb.label}
            </li>
          ) : (
            <li key={crumb.href}>
              <Link to={crumb.href}>{crumb.label}</Link>
            </li>
          ),
        )}
      </ol>
    </nav>
  );
}

export function BackLink({ crumb }: { crumb: Crumb }) {
  return (
    <Link to={crumb.href} className="back-link">
      <ChevronLeft aria-hidden="true" />
      <span>{crumb.label}</span>
    </Link>
  );
}
