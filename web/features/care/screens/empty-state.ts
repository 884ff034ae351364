import type { CareAction } from "../engine/actions";
import type { CareTypeFilter } from "../engine/buckets";

/** What the care screen shows instead of task lists, or null when it has tasks to show. */
export type CareEmptyState =
  | { kind: "loading" }
  | { kind: "error" }
  | { kind: "no-specimens" }
  | { kind: "caught-up" }
  | { kind: "type-empty"; type: CareAction };

export interface CareEmptyInput {
  /** The collection, undefined until it has loaded once. */
  specimenCount: number | undefined;
  failed: boolean;
  /** Tasks of every type still shown (hidden ones left out). */
  allCount: number;
  /** Tasks of the chosen type still shown. */
  visibleCount: number;
  type: CareTypeFilter;
}

export function careEmptyState(input: CareEmptyInput): CareEmptyState | null {
  if (input.specimenCount === undefined) return { kind: input.failed ? "error" : "loading" };
  if (input.specimenCount === 0) return { kind: "no-specimens" };
  if (input.allCount === 0) return { kind: "caught-up" };
  if (input.visibleCount === 0 && input.type !== "all")
    return { kind: "type-empty", type: input.type };
  return null;
}

/** Tiles speak of a collection that has loaded cleanly and holds something. */
export const showsCareTiles = (specimenCount: number | undefined, failed: boolean): boolean =>
  specimenCount !== undefined && specimenCount > 0 && !failed;
