/** A table of texts: nested groups of strings, with lists where a screen shows a list. */
export type DictionaryValue = string | readonly DictionaryValue[] | Dictionary;
export interface Dictionary {
  readonly [key: string]: DictionaryValue;
}

/**
 * What another language may hold for an English table: any part of it, and
 * nothing it does not have, so a translation can never carry a stale key.
 */
export type Translation<T> = T extends string
  ? string
  : T extends readonly (infer Item)[]
    ? readonly Translation<Item>[]
    : { readonly [K in keyof T]?: Translation<T[K]> };

/** The text at a dotted key, or nothing when the path leaves the table or ends at a group. */
export function lookup(table: Dictionary | undefined, key: string): string | undefined {
  let node: unknown = table;
  for (const part of key.split(".")) {
    if (typeof node !== "object" || node === null || !Object.hasOwn(node, part)) return undefined;
    node = (node as Record<string, unknown>)[part];
  }
  return typeof node === "string" ? node : undefined;
}

/** The first table that has a text for the key wins; then the fallback; then the key itself. */
export function translate(
  tables: readonly (Dictionary | undefined)[],
  key: string,
  fallback?: string,
): string {
  for (const table of tables) {
    const text = lookup(table, key);
    if (text !== undefined) return text;
  }
  return fallback ?? key;
}
