// The quick-water address `/water/<id>`, where widgets and notifications lead: it hands the
// signed-in user to the plant's page with its hydrate dialog asked for, or says the plant is gone.
import type { SpecimenLoadState } from "@features/plants";

/** The specimen page's address parameter that asks it to open the hydrate dialog once. */
export const HYDRATE_INTENT_PARAM = "hydrate";

export type WaterShortcutOutcome =
  { kind: "redirect"; to: string } | { kind: "loading" } | { kind: "missing" };

/**
 * Where the address leads a signed-in user. A plant that cannot be read just now still gets its
 * page, which has its own retry, but without the dialog: logging care for a plant not yet shown
 * would be logging blind.
 */
export function waterShortcutOutcome(
  id: string | undefined,
  specimen: SpecimenLoadState,
): WaterShortcutOutcome {
  if (!id) return { kind: "redirect", to: "/care" };
  const plantPath = `/specimen/${encodeURIComponent(id)}`;
  switch (specimen) {
    case "ready":
      return { kind: "redirect", to: `${plantPath}?${HYDRATE_INTENT_PARAM}=1` };
    case "failed":
      return { kind: "redirect", to: plantPath };
    case "not-found":
      return { kind: "missing" };
    default:
      return { kind: "loading" };
  }
}
