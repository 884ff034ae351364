import { describe, expect, it } from "vitest";
import { SpecimenNotFoundError, specimenLoadState } from "@features/plants";

const ID = "6f1c2b9e-4a57-4d0b-9c1e-2f8a3b4c5d6e";
const pending = { data: undefined, error: null, isPending: true };

describe("the specimen page's load state", () => {
  it.each([
    ["a malformed id, whatever the query says", "not-a-uuid", pending, "not-found"],
    ["no id", undefined, pending, "not-found"],
    ["a read under way", ID, pending, "loading"],
    ["no row", ID, { ...pending, error: new SpecimenNotFoundError() }, "not-found"],
    ["the backend's no-row code", ID, { ...pending, error: { code: "PGRST116" } }, "not-found"],
    ["the backend's malformed-id code", ID, { ...pending, error: { code: "22P02" } }, "not-found"],
    ["any other failure", ID, { ...pending, error: new Error("502") }, "failed"],
    ["a record", ID, { data: {}, error: null, isPending: false }, "ready"],
    [
      "a record kept while a refresh fails",
      ID,
      { data: {}, error: new Error("502"), isPending: false },
      "ready",
    ],
  ])("%s", (_, id, query, state) => {
    expect(specimenLoadState(id, query)).toBe(state);
  });
});
