import { describe, expect, it } from "vitest";
import { ALL_ZONES, type FilterToken } from "@features/sanctuary/model/constants";
import {
  deriveFilterCounts,
  derivePlaceCounts,
  deriveZones,
  filterAndSortSpecimens,
  filterToken,
  visibleStatusChips,
  type ListCriteria,
} from "@features/sanctuary/model/filters";
import { SANCTUARY_LABELS as labels } from "@features/sanctuary/model/labels";
import type { PresentedSpecimen } from "@features/sanctuary/model/present-specimen";
import { readSanctuaryView, writeSanctuaryView } from "@features/sanctuary/model/view-params";

type Listed = Pick<
  PresentedSpecimen,
  "name" | "commonName" | "scientificName" | "status" | "room" | "vitality"
>;

const plant = (
  name: string,
  status: Listed["status"],
  room: string,
  vitality: number | null,
  commonName = "",
): Listed => ({ name, commonName, scientificName: `${name}us`, status, room, vitality });

// Newest first, as the collection is read.
const COLLECTION = [
  plant("Monty", "thriving", "Kitchen", 82, "Swiss cheese plant"),
  plant("basil", "attention", "Balcony", 35),
  plant("Ficus", "observation", "Office", null),
  plant("Aloe", "propagating", "Kitchen", 90),
  plant("Zed", "thriving", "Unassigned", 60),
];

const PLACES: Record<string, "indoor" | "outdoor"> = {
  kitchen: "indoor",
  office: "indoor",
  balcony: "outdoor",
};
const placeOf = (room: string) => PLACES[room.toLowerCase()] ?? null;

const criteria = (change: Partial<ListCriteria> = {}): ListCriteria => ({
  filter: "All",
  query: "",
  zone: ALL_ZONES,
  sort: "recent",
  place: "all",
  placeOf,
  ...change,
});
const names = (change: Partial<ListCriteria>) =>
  filterAndSortSpecimens(COLLECTION, criteria(change)).map((item) => item.name);

describe("filterAndSortSpecimens", () => {
  it.each<[string, Partial<ListCriteria>, string[]]>([
    ["everything, newest first", {}, ["Monty", "basil", "Ficus", "Aloe", "Zed"]],
    ["the common name matches, trimmed and in any case", { query: "  SWISS " }, ["Monty"]],
    ["the species matches", { query: "ficusus" }, ["Ficus"]],
    ["a zone", { zone: "Kitchen" }, ["Monty", "Aloe"]],
    ["indoors counts the zones of type indoor", { place: "indoor" }, ["Monty", "Ficus", "Aloe"]],
    ["a room without a zone matches only all places", { place: "outdoor" }, ["basil"]],
    ["needs a look is attention and observation", { filter: "Need" }, ["basil", "Ficus"]],
    ["a status of its own", { filter: "Propagating" }, ["Aloe"]],
    [
      "by name, in the language's order",
      { sort: "name" },
      ["Aloe", "basil", "Ficus", "Monty", "Zed"],
    ],
    [
      "by vitality, unscored last",
      { sort: "vitality" },
      ["Aloe", "Monty", "Zed", "basil", "Ficus"],
    ],
    ["by status, then name", { sort: "status" }, ["basil", "Ficus", "Aloe", "Monty", "Zed"]],
    ["all filters at once", { query: "o", place: "indoor", filter: "Thriving" }, ["Monty"]],
  ])("%s", (_, change, expected) => {
    expect(names(change)).toEqual(expected);
  });

  it("leaves the list it was given as it was", () => {
    const before = COLLECTION.map((item) => item.name);
    names({ sort: "name" });
    expect(COLLECTION.map((item) => item.name)).toEqual(before);
  });
});

describe("counts and chips", () => {
  it("counts each token, each place and the distinct rooms", () => {
    expect(deriveFilterCounts(COLLECTION)).toEqual({
      All: 5,
      Attention: 1,
      Thriving: 2,
      Propagating: 1,
      Observation: 1,
      Need: 2,
    });
    expect(derivePlaceCounts(COLLECTION, placeOf)).toEqual({ all: 5, indoor: 3, outdoor: 1 });
    expect(deriveZones(COLLECTION)).toEqual(["Balcony", "Kitchen", "Office", "Unassigned"]);
  });

  const counts = (propagating: number) => ({
    All: 4,
    Attention: 1,
    Thriving: 3,
    Propagating: propagating,
    Observation: 0,
    Need: 1,
  });

  it.each<[string, number, FilterToken, FilterToken[]]>([
    [
      "Propagating shows while a plant propagates",
      1,
      "All",
      ["All", "Need", "Thriving", "Propagating"],
    ],
    ["and disappears when none does", 0, "All", ["All", "Need", "Thriving"]],
    [
      "unless it is the active filter",
      0,
      "Propagating",
      ["All", "Need", "Thriving", "Propagating"],
    ],
    [
      "an active filter outside the chips is appended",
      0,
      "Observation",
      ["All", "Need", "Thriving", "Observation"],
    ],
  ])("%s", (_, propagating, active, chips) => {
    expect(visibleStatusChips(counts(propagating), active)).toEqual(chips);
  });
});

describe("the address", () => {
  const read = (search: string) => readSanctuaryView(new URLSearchParams(search), labels);

  it.each([
    [
      "",
      { filter: "All", query: "", layout: "grid", zone: ALL_ZONES, sort: "recent", place: "all" },
    ],
    ["?status=Needs+a+look", { filter: "Need" }],
    [
      "?status=Thriving&sort=name&layout=list&zone=Office&place=outdoor&q=fig",
      {
        filter: "Thriving",
        sort: "name",
        layout: "list",
        zone: "Office",
        place: "outdoor",
        query: "fig",
      },
    ],
    // Values outside their lists read as the defaults.
    [
      "?status=Sleeping&sort=height&layout=cards&place=moon",
      {
        filter: "All",
        sort: "recent",
        layout: "grid",
        place: "all",
      },
    ],
  ])("%s", (search, expected) => {
    expect(read(search)).toMatchObject(expected);
  });

  it("turns labels into tokens, and unknown labels into All", () => {
    expect(filterToken("Needs a look", labels)).toBe("Need");
    expect(filterToken("Need", labels)).toBe("All");
    expect(filterToken(null, labels)).toBe("All");
  });

  it("leaves defaults out and keeps parameters it does not own", () => {
    const written = writeSanctuaryView(
      new URLSearchParams("?q=old&other=1&sort=name"),
      { ...read(""), filter: "Need", sort: "recent", layout: "list" },
      labels,
    );
    expect(written.toString()).toBe("other=1&status=Needs+a+look&layout=list");
  });
});
