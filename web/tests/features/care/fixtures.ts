import { afterAll, beforeAll } from "vitest";
import { projectSpecimen, type Specimen } from "@features/plants";

/** Runs the file's tests in a time zone, restoring the previous one afterwards. */
export function timeZoneForFile(zone: string): void {
  let previous: string | undefined;
  beforeAll(() => {
    previous = process.env.TZ;
    process.env.TZ = zone;
  });
  afterAll(() => {
    process.env.TZ = previous;
  });
}

/** Runs `body` with the process in another time zone. */
export function inTimeZone<T>(zone: string, body: () => T): T {
  const previous = process.env.TZ;
  process.env.TZ = zone;
  try {
    return body();
  } finally {
    process.env.TZ = previous;
  }
}

export const DAY = 86_400_000;

export const ms = (iso: string): number => Date.parse(iso);

/** An ISO instant `days` days of 24 hours after `iso`. */
export const plusDays = (iso: string, days: number): string =>
  new Date(Date.parse(iso) + days * DAY).toISOString();

export interface SpecimenParts {
  id?: string;
  name?: string | null;
  vitality?: number | null;
  dna?: Record<string, unknown>;
  shadow?: Record<string, unknown>;
}

/** A specimen as the sanctuary read projects it from a row. */
export function specimen({
  id = "p1",
  name = "Fern",
  vitality = 80,
  dna = {},
  shadow = {},
}: SpecimenParts = {}): Specimen {
  return projectSpecimen({
    id,
    user_id: "u1",
    display_name: name,
    vitality_score: vitality,
    dna,
    shadow_state: shadow,
  });
}
