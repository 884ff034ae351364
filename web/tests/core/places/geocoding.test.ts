import { describe, expect, it } from "vitest";
import {
  chooseGeocodingResult,
  createGeocoder,
  splitQuery,
  unitsForCountry,
  type GeocodingResult,
} from "@core/places/geocoding";

const springfields: GeocodingResult[] = [
  {
    name: "Springfield",
    country: "United States",
    country_code: "US",
    admin1: "Illinois",
    latitude: 39.8017,
    longitude: -89.6437,
    population: 116250,
  },
  {
    name: "Springfield",
    country: "United States",
    country_code: "US",
    admin1: "Missouri",
    latitude: 37.2153,
    longitude: -93.2982,
    population: 169176,
  },
  {
    name: "Springfield",
    country: "Australia",
    country_code: "AU",
    admin1: "Queensland",
    latitude: -27.6536,
    longitude: 152.9172,
    population: 19000,
  },
  {
    name: "Springfield",
    country: "New Zealand",
    country_code: "NZ",
    admin1: "Canterbury",
    latitude: -43.3333,
    longitude: 171.9167,
  },
];

describe("chooseGeocodingResult", () => {
  it.each([
    ["no qualifier: the most populous", "", "Missouri"],
    ["a region named in full", "illinois", "Illinois"],
    ["a country code", "au", "Queensland"],
    ["a country named in part", "zealand", "Canterbury"],
    ["a qualifier that holds the country", "new zealand south island", "Canterbury"],
    ["a qualifier nothing matches: all count", "narnia", "Missouri"],
  ])("%s", (_, qualifier, admin1) => {
    expect(chooseGeocodingResult(springfields, qualifier)?.admin1).toBe(admin1);
  });

  it("skips results without numeric coordinates, and the first wins a tie", () => {
    const results: GeocodingResult[] = [
      { name: "A", latitude: "1", longitude: 2, population: 900 },
      { name: "B", latitude: 1, longitude: 2 },
      { name: "C", latitude: 3, longitude: 4 },
    ];
    expect(chooseGeocodingResult(results, "")?.name).toBe("B");
    expect(chooseGeocodingResult([{ name: "X", latitude: null, longitude: 1 }], "")).toBeNull();
  });
});

describe("splitQuery", () => {
  it.each([
    ["  Paris  ", { name: "Paris", qualifier: "" }],
    ["Paris, TX, USA", { name: "Paris", qualifier: "tx, usa" }],
    ["P", null],
    ["P, France", null],
    ["   ", null],
  ])("%j", (text, expected) => {
    expect(splitQuery(text)).toEqual(expected);
  });
});

it.each([
  ["US", "imperial"],
  ["lr", "imperial"],
  ["MM", "imperial"],
  ["GB", "metric"],
  ["DE", "metric"],
])("units for %s are %s", (code, units) => {
  expect(unitsForCountry(code)).toBe(units);
});

function answering(reply: () => Promise<Response>) {
  const asked: string[] = [];
  const geocoder = createGeocoder("https://geo.test/v1/search", (address) => {
    asked.push(address);
    return reply();
  });
  return { asked, geocoder };
}

const json = (body: unknown, status = 200) =>
  Promise.resolve(new Response(JSON.stringify(body), { status }));

describe("createGeocoder", () => {
  it("asks with the name before the comma and the interface language, and rounds the place", async () => {
    const { asked, geocoder } = answering(() => json({ results: springfields }));
    const outcome = await geocoder.geocode(" Springfield, Queensland ", "en-GB");
    const url = new URL(asked[0]!);
    expect(Object.fromEntries(url.searchParams)).toEqual({
      name: "Springfield",
      count: "10",
      language: "en",
      format: "json",
    });
    expect(outcome).toEqual({
      kind: "found",
      place: {
        location: "Springfield, Australia",
        latitude: -27.65,
        longitude: 152.92,
        countryCode: "AU",
      },
    });
  });

  it.each([
    ["a failing status", () => json({ error: true }, 500), "unreachable"],
    ["a network failure", () => Promise.reject(new TypeError("fetch failed")), "unreachable"],
    ["a body that is not JSON", () => Promise.resolve(new Response("<html>")), "unreachable"],
    ["no results", () => json({ generationtime_ms: 0.3 }), "not-found"],
    ["results without coordinates", () => json({ results: [{ name: "X" }] }), "not-found"],
  ])("%s → %s", async (_, reply, kind) => {
    const { geocoder } = answering(reply);
    expect((await geocoder.geocode("Somewhere", "en")).kind).toBe(kind);
  });

  it("does not ask about fewer than two characters", async () => {
    const { asked, geocoder } = answering(() => json({ results: springfields }));
    expect(await geocoder.geocode(" a ", "en")).toEqual({ kind: "not-found" });
    expect(asked).toEqual([]);
  });

  it("keeps the typed text when the place has neither name nor country, and a lower-case code upper-cased", async () => {
    const { geocoder } = answering(() =>
      json({ results: [{ latitude: 1.006, longitude: 2.004, country_code: "fr" }] }),
    );
    expect(await geocoder.geocode("Lieu-dit", "fr")).toEqual({
      kind: "found",
      place: { location: "Lieu-dit", latitude: 1.01, longitude: 2, countryCode: "FR" },
    });
  });

  it("shares a question in flight, and asks again once it has been answered", async () => {
    const { asked, geocoder } = answering(() => json({ results: springfields }));
    const [first, second] = await Promise.all([
      geocoder.geocode("Springfield", "en"),
      geocoder.geocode("Springfield", "en"),
    ]);
    expect(first).toEqual(second);
    expect(asked).toHaveLength(1);
    await geocoder.geocode("Springfield", "de");
    await geocoder.geocode("Springfield", "en");
    expect(asked).toHaveLength(3);
  });
});
