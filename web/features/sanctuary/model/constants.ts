import type { SpecimenStatus } from "@features/plants";

export const VIEW_MODES = ["grid", "list"] as const;
export type ViewMode = (typeof VIEW_MODES)[number];

export const SORT_KEYS = ["recent", "name", "vitality", "status"] as const;
export type SortKey = (typeof SORT_KEYS)[number];

/** The zone filter's "every zone"; the address leaves it out. */
export const ALL_ZONES = "__all__";

export const STATUS_ORDER: Readonly<Record<SpecimenStatus, number>> = {
  attention: 0,
  observation: 1,
  propagating: 2,
  thriving: 3,
};

/** Paired by position with the filter labels, which the address holds. */
export const FILTER_TOKENS = [
  "All",
  "Attention",
  "Thriving",
  "Propagating",
  "Observation",
  "Need",
] as const;
export type FilterToken = (typeof FILTER_TOKENS)[number];

export const PLACES = ["all", "indoor", "outdoor"] as const;
export type Place = (typeof PLACES)[number];

/** The status chips offered above the grid; another active filter is appended to them. */
export const CHIP_STATUSES: readonly FilterToken[] = ["All", "Need", "Thriving", "Propagating"];

export const ROOM_CHIPS_MAX = 8;
export const ROOM_CHIPS_KEPT = 6;
export const ROOM_SEARCH_FROM = 12;
