import { accessHrefFor } from "@features/auth/post-auth-destination";
import type { SessionStatus } from "@features/auth/use-auth";

/** The plant page's query parameter that offers to log a watering. */
export const HYDRATE_INTENT_PARAM = "hydrate";

export type PlantLookup = "loading" | "found" | "missing" | "failed";

export type WaterShortcutOutcome =
  { kind: "redirect"; to: string } | { kind: "loading" } | { kind: "missing" };

/** Where a watering shortcut (a widget's link in other editions) leads. */
export function waterShortcutOutcome(
  id: string | undefined,
  status: SessionStatus,
  plant: PlantLookup,
): WaterShortcutOutcome {
  if (!id) return { kind: "redirect", to: "/care" };
  const plantPath = `/specimen/${encodeURIComponent(id)}`;
  if (status === "anonymous")
    return { kind: "redirect", to: accessHrefFor(`/water/${encodeURIComponent(id)}`) };
  if (status === "loading") return { kind: "loading" };
  switch (plant) {
    case "found":
      return { kind: "redirect", to: `${plantPath}?${HYDRATE_INTENT_PARAM}=1` };
    case "failed":
      return { kind: "redirect", to: plantPath };
    case "missing":
      return { kind: "missing" };
    default:
      return { kind: "loading" };
  }
}
