import { describe, expect, it } from "vitest";
import { projectSpecimen, propagationReadySeasons } from "@features/plants";

// Mid-June: summer in the north, winter in the south.
const JUNE = Date.UTC(2026, 5, 15, 12);

const plant = ({
  seasons,
  method = "Stem cuttings",
  archived = false,
}: {
  seasons: string[] | null;
  method?: string;
  archived?: boolean;
}) =>
  projectSpecimen({
    id: "p1",
    user_id: "u1",
    display_name: "Pothos",
    archived_at: archived ? "2026-06-01T00:00:00Z" : null,
    dna: { horticulture_intelligence: { propagation_method: method } },
    shadow_state: seasons ? { propagation_readiness: { optimal_seasons: seasons } } : {},
  });

describe("ready to propagate on the specimen's page", () => {
  it.each([
    [
      "in season, the seasons in the year's order",
      { seasons: ["Summer", "spring"] },
      "northern",
      "spring, summer",
    ],
    ["in the south, June is winter", { seasons: ["winter"] }, "southern", "winter"],
    ["out of season", { seasons: ["spring", "autumn"] }, "northern", null],
    ["no season data", { seasons: null }, "northern", null],
    ["a species raised only from seed", { seasons: ["summer"], method: "Seeds" }, "northern", null],
    ["an archived plant", { seasons: ["summer"], archived: true }, "northern", null],
  ] as const)("%s", (_name, input, hemisphere, expected) =>
    expect(
      propagationReadySeasons(
        plant({ ...input, seasons: input.seasons ? [...input.seasons] : null }),
        hemisphere,
        JUNE,
      ),
    ).toBe(expected),
  );
});
