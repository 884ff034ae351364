import { projectSpecimen, type Specimen } from "@features/plants";

/** Noon on 15 June 2026, local time, so day differences do not depend on the time zone. */
export const NOW = new Date(2026, 5, 15, 12).getTime();

/** Local noon `days` from NOW, as the backend writes instants. */
export const dayAt = (days: number, hour = 12) => new Date(2026, 5, 15 + days, hour).toISOString();

interface SpecimenFixture {
  id?: string;
  name?: string | null;
  species?: string | null;
  vitality?: number | null;
  commonName?: string;
  location?: string;
  shadow?: Record<string, unknown>;
}

export function specimen({
  id = "plant-1",
  name = "Monty",
  species = "Monstera deliciosa",
  vitality = 82,
  commonName,
  location,
  shadow = { status: "healthy" },
}: SpecimenFixture = {}): Specimen {
  return projectSpecimen({
    id,
    user_id: "u1",
    display_name: name,
    scientific_name: species,
    vitality_score: vitality,
    created_at: dayAt(-100),
    dna: {
      identity: commonName ? { common_name: commonName } : {},
      inception_env: location ? { location_context: location } : {},
    },
    shadow_state: shadow,
  });
}
