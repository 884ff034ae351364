import { normalizePath } from "@core/routing/paths";
import type { NavEntry } from "./nav-model";

function splitHref(href: string): { path: string; query: URLSearchParams } {
  const at = href.indexOf("?");
  return at === -1
    ? { path: href, query: new URLSearchParams() }
    : { path: href.slice(0, at), query: new URLSearchParams(href.slice(at + 1)) };
}

/** Whether the entry stands for the page at `path` with `query` (the address's search part). */
export function matchActive(
  entry: Pick<NavEntry, "href" | "exactNoQuery">,
  path: string,
  query: string | URLSearchParams = "",
): boolean {
  const current = normalizePath(path);
  const params = new URLSearchParams(query);
  const target = splitHref(entry.href);
  const targetPath = normalizePath(target.path);
  if (entry.exactNoQuery) return current === targetPath && params.size === 0;
  if (target.query.size > 0) {
    return (
      current === targetPath &&
      [...target.query].every(([name, value]) => params.get(name) === value)
    );
  }
  if (targetPath === "/sanctuary") return current === "/sanctuary" || current === "/";
  return current === targetPath || current.startsWith(`${targetPath}/`);
}

export function isGroupActive(
  entry: NavEntry,
  path: string,
  query: string | URLSearchParams = "",
): boolean {
  return (
    matchActive(entry, path, query) ||
    (entry.children ?? []).some((child) => matchActive(child, path, query))
  );
}
