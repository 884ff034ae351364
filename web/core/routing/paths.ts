export const ROOT_DESTINATIONS: readonly string[] = ["/", "/sanctuary", "/brief", "/care"];

/** Drops trailing slashes so "/care/" and "/care" are one page; "/" stays itself. */
export function normalizePath(path: string): string {
  const trimmed = path.replace(/\/+$/, "");
  return trimmed === "" ? "/" : trimmed;
}

export function isRootDestination(path: string): boolean {
  return ROOT_DESTINATIONS.includes(normalizePath(path));
}
