import type { ReactNode } from "react";
import { PublicChrome } from "@frame/chrome/public-chrome";

export const PRODUCT_NAME = "Fernholt";

interface EdgePageProps {
  badge: string;
  kicker: string;
  title: string;
  body: string;
  actions: ReactNode;
  aside?: ReactNode;
  children?: ReactNode;
}

/** The shape every edge page shares; reached only by address, never indexed. */
export function EdgePage({ badge, kicker, title, body, actions, aside, children }: EdgePageProps) {
  return (
    <PublicChrome hideFooter>
      <title>{`${title} | ${PRODUCT_NAME}`}</title>
      <meta name="robots" content="noindex" />
      <div className="edge-page">
        <section className="edge-page__main">
          <p className="edge-page__badge">{badge}</p>
          <p className="edge-page__kicker">{kicker}</p>
          <h1 className="edge-page__title">{title}</h1>
          <p className="edge-page__body">{body}</p>
          <div className="edge-page__actions">{actions}</div>
          {children}
        </section>
        {aside}
      </div>
    </PublicChrome>
  );
}
