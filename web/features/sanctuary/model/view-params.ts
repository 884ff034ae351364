import {
  ALL_ZONES,
  PLACES,
  SORT_KEYS,
  VIEW_MODES,
  type FilterToken,
  type Place,
  type SortKey,
  type ViewMode,
} from "./constants";
import { filterLabel, filterToken } from "./filters";
import type { SanctuaryLabels } from "./labels";

/** The list's view as the address holds it; nothing of it is stored anywhere else. */
export interface SanctuaryView {
  filter: FilterToken;
  query: string;
  layout: ViewMode;
  zone: string;
  sort: SortKey;
  place: Place;
}

const oneOf = <T extends string>(allowed: readonly T[], value: string | null, fallback: T): T =>
  allowed.find((entry) => entry === value) ?? fallback;

export const DEFAULT_VIEW: SanctuaryView = {
  filter: "All",
  query: "",
  layout: "grid",
  zone: ALL_ZONES,
  sort: "recent",
  place: "all",
};

/** A value outside its list reads as the default. */
export function readSanctuaryView(params: URLSearchParams, labels: SanctuaryLabels): SanctuaryView {
  return {
    filter: filterToken(params.get("status"), labels),
    query: params.get("q") ?? "",
    layout: oneOf(VIEW_MODES, params.get("layout"), DEFAULT_VIEW.layout),
    zone: params.get("zone") || ALL_ZONES,
    sort: oneOf(SORT_KEYS, params.get("sort"), DEFAULT_VIEW.sort),
    place: oneOf(PLACES, params.get("place"), DEFAULT_VIEW.place),
  };
}

/** The address of a view: a parameter at its default is left out, so shared links stay short. */
export function writeSanctuaryView(
  params: URLSearchParams,
  view: SanctuaryView,
  labels: SanctuaryLabels,
): URLSearchParams {
  const next = new URLSearchParams(params);
  const entries: [string, string, string][] = [
    ["status", filterLabel(view.filter, labels), filterLabel(DEFAULT_VIEW.filter, labels)],
    ["q", view.query, DEFAULT_VIEW.query],
    ["layout", view.layout, DEFAULT_VIEW.layout],
    ["zone", view.zone === ALL_ZONES ? "" : view.zone, ""],
    ["sort", view.sort, DEFAULT_VIEW.sort],
    ["place", view.place, DEFAULT_VIEW.place],
  ];
  for (const [name, value, fallback] of entries) {
    if (value === fallback) next.delete(name);
    else next.set(name, value);
  }
  return next;
}
