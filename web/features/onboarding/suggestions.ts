import { fillTemplate } from "@core/i18n/fill-template";

/** The part of a location before its first separator, as a place word for a name. */
export function placeWord(location: string): string {
  const head = location.split(/[,/·|]/)[0] ?? "";
  return head.trim().replace(/\s+/g, " ");
}

/** Java's string hash over UTF-16 code units, made non-negative. */
export function suggestionSeed(parts: readonly string[]): number {
  const source = parts.join("|");
  let hash = 0;
  for (let at = 0; at < source.length; at += 1) {
    hash = (Math.imul(31, hash) + source.charCodeAt(at)) | 0;
  }
  return Math.abs(hash);
}

const PLACEHOLDER = /\{(\w+)\}/g;

/** Every template filled with the values it needs, blanks tidied, empties and repeats dropped. */
export function suggestionCandidates(
  templates: readonly string[],
  values: Readonly<Record<string, string>>,
): string[] {
  const names: string[] = [];
  for (const template of templates) {
    const needs = [...template.matchAll(PLACEHOLDER)].map((match) => match[1]!);
    if (needs.some((word) => !values[word])) continue;
    const name = fillTemplate(template, values).replace(/\s+/g, " ").trim();
    if (name && !names.includes(name)) names.push(name);
  }
  return names;
}

/** `count` names taken in turn from the candidates, starting where the seed points. */
export function pickSuggestions(
  candidates: readonly string[],
  seed: number,
  count: number,
): string[] {
  if (candidates.length === 0) return [];
  const start = seed % candidates.length;
  return Array.from(
    { length: Math.min(count, candidates.length) },
    (_, at) => candidates[(start + at) % candidates.length]!,
  );
}
