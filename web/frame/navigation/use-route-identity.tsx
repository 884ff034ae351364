import { useEffect, useRef, type RefObject } from "react";
import { useLocation } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";
import { breadcrumbFor, documentTitleFor } from "./page-identity";
import {
  ANNOUNCE_DELAY_MS,
  announcementFor,
  focusMain,
  ROUTE_FOCUS_DELAY_MS,
  shouldFocusMain,
} from "./route-focus";

/**
 * The page's document title, for the frame to render as a title element, and
 * after a route change (not the first load) focus on the main region and an
 * announcement of the page.
 */
export function useRouteIdentity(
  main: RefObject<HTMLElement | null>,
  announcer: RefObject<HTMLElement | null>,
) {
  const { dict } = useTranslation("sanctuary");
  const { pathname } = useLocation();
  const firstLoad = useRef(true);

  const crumbs = breadcrumbFor(pathname, dict);
  const title = documentTitleFor(pathname, crumbs, dict);

  useEffect(() => {
    if (firstLoad.current) {
      firstLoad.current = false;
      return;
    }
    // A plant page names itself once its plant has loaded.
    if (pathname.startsWith("/specimen/") && crumbs.length < 2) return;
    const focusAtChange = document.activeElement;
    let frame = 0;
    let announce = 0;
    const timer = window.setTimeout(() => {
      frame = window.requestAnimationFrame(() => {
        const region = main.current;
        if (region && shouldFocusMain(region, focusAtChange, document.activeElement))
          focusMain(region);
        const live = announcer.current;
        if (live && title) {
          live.textContent = "";
          announce = window.setTimeout(() => {
            live.textContent = announcementFor(title);
          }, ANNOUNCE_DELAY_MS);
        }
      });
    }, ROUTE_FOCUS_DELAY_MS);
    return () => {
      window.clearTimeout(timer);
      window.cancelAnimationFrame(frame);
      window.clearTimeout(announce);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a change of page counts; the title follows the page
  }, [pathname]);

  return title;
}
