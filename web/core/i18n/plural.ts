import { fillPlaceholder } from "./fill-template";
import type { Translate } from "./use-translation";

/** Texts that vary with a count come as `<key>One` and `<key>Other`; no language has more forms. */
export function pluralKey(key: string, count: number): string {
  return count === 1 ? `${key}One` : `${key}Other`;
}

/** The text for a count with `{count}` filled in. */
export function tCount(t: Translate, key: string, count: number): string {
  return fillPlaceholder(t(pluralKey(key, count)), "count", count);
}
