import { matchesQuery } from "@features/account/sections";
import type { PaletteEntry, PaletteGroup } from "./palette-entries";

export const PALETTE_MAX_MATCHES = 24;

export interface PaletteSection {
  group: PaletteGroup;
  entries: PaletteEntry[];
}

export function filterPalette(entries: readonly PaletteEntry[], query: string): PaletteEntry[] {
  const matches = entries.filter((entry) =>
    matchesQuery(query, [entry.label, entry.detail, entry.keywords]),
  );
  // What the query names comes before what it only describes: "report" finds "Report a problem"
  // first, and the feedback settings, which people also call a report, after it.
  const named = matches.filter((entry) => matchesQuery(query, [entry.label]));
  const described = matches.filter((entry) => !matchesQuery(query, [entry.label]));
  return [...named, ...described].slice(0, PALETTE_MAX_MATCHES);
}

/** Matches grouped in the order each group first appears among them. */
export function groupMatches(matches: readonly PaletteEntry[]): PaletteSection[] {
  const sections: PaletteSection[] = [];
  for (const entry of matches) {
    const section = sections.find((candidate) => candidate.group === entry.group);
    if (section) section.entries.push(entry);
    else sections.push({ group: entry.group, entries: [entry] });
  }
  return sections;
}

/** The highlighted row after an arrow key; it wraps at both ends. */
export function moveHighlight(index: number, delta: 1 | -1, count: number): number {
  return count === 0 ? 0 : (index + delta + count) % count;
}
