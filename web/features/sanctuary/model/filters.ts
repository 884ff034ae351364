import type { ZonePlacement } from "@features/places";
import {
  ALL_ZONES,
  CHIP_STATUSES,
  FILTER_TOKENS,
  STATUS_ORDER,
  type FilterToken,
  type Place,
  type SortKey,
} from "./constants";
import type { SanctuaryLabels } from "./labels";
import type { PresentedSpecimen } from "./present-specimen";

type Listed = Pick<
  PresentedSpecimen,
  "name" | "commonName" | "scientificName" | "status" | "room" | "vitality"
>;

/** The place of a room: the type of the zone of that name, when it is indoor or outdoor. */
export type PlaceOf = (room: string) => ZonePlacement | null;

export function matchesFilter(presented: Pick<Listed, "status">, token: FilterToken): boolean {
  switch (token) {
    case "All":
      return true;
    case "Need":
      return presented.status === "attention" || presented.status === "observation";
    default:
      return presented.status === token.toLowerCase();
  }
}

/** The token of a label the address holds; a label nobody knows reads as All. */
export function filterToken(label: string | null, labels: SanctuaryLabels): FilterToken {
  return FILTER_TOKENS.find((token) => labels.filters[token] === label) ?? "All";
}

export const filterLabel = (token: FilterToken, labels: SanctuaryLabels): string =>
  labels.filters[token];

export interface ListCriteria {
  filter: FilterToken;
  query: string;
  zone: string;
  sort: SortKey;
  place: Place;
  placeOf: PlaceOf;
}

export function matchesQuery(presented: Listed, query: string): boolean {
  const wanted = query.trim().toLowerCase();
  if (!wanted) return true;
  return [presented.name, presented.commonName, presented.scientificName].some((text) =>
    text.toLowerCase().includes(wanted),
  );
}

export const matchesZone = (presented: Pick<Listed, "room">, zone: string) =>
  zone === ALL_ZONES || zone === "" || presented.room === zone;

export const matchesPlace = (presented: Pick<Listed, "room">, place: Place, placeOf: PlaceOf) =>
  place === "all" || placeOf(presented.room) === place;

// One collator for every comparison: building one per call costs more than the sort itself.
const collator = new Intl.Collator();
export const byName = (a: Pick<Listed, "name">, b: Pick<Listed, "name">) =>
  collator.compare(a.name, b.name);

const COMPARE: Readonly<Record<Exclude<SortKey, "recent">, (a: Listed, b: Listed) => number>> = {
  name: byName,
  vitality: (a, b) => (b.vitality ?? -1) - (a.vitality ?? -1),
  status: (a, b) => STATUS_ORDER[a.status] - STATUS_ORDER[b.status] || byName(a, b),
};

/** The cards a view shows, in its order; `recent` keeps the collection's newest-first order. */
export function filterAndSortSpecimens<T extends Listed>(
  list: readonly T[],
  { filter, query, zone, sort, place, placeOf }: ListCriteria,
): T[] {
  const kept = list.filter(
    (presented) =>
      matchesQuery(presented, query) &&
      matchesZone(presented, zone) &&
      matchesPlace(presented, place, placeOf) &&
      matchesFilter(presented, filter),
  );
  return sort === "recent" ? kept : kept.sort(COMPARE[sort]);
}

export type FilterCounts = Readonly<Record<FilterToken, number>>;

export function deriveFilterCounts(list: readonly Pick<Listed, "status">[]): FilterCounts {
  return Object.fromEntries(
    FILTER_TOKENS.map((token) => [
      token,
      list.reduce((count, presented) => count + (matchesFilter(presented, token) ? 1 : 0), 0),
    ]),
  ) as unknown as FilterCounts;
}

export function derivePlaceCounts(
  list: readonly Pick<Listed, "room">[],
  placeOf: PlaceOf,
): Readonly<Record<Place, number>> {
  const counts = { all: list.length, indoor: 0, outdoor: 0 };
  for (const presented of list) {
    const place = placeOf(presented.room);
    if (place) counts[place] += 1;
  }
  return counts;
}

/** The distinct rooms of the collection, in the language's order. */
export function deriveZones(list: readonly Pick<Listed, "room">[]): string[] {
  return [...new Set(list.map((presented) => presented.room))].sort(collator.compare);
}

/** All, the active filter and whichever chip statuses have plants; a stranger active one last. */
export function visibleStatusChips(counts: FilterCounts, active: FilterToken): FilterToken[] {
  const chips = CHIP_STATUSES.filter(
    (token) => token === "All" || token === active || counts[token] > 0,
  );
  return chips.includes(active) ? chips : [...chips, active];
}
