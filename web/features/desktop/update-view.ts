import type { UpdateOffer } from "./pick-update";
import type { UpdateState } from "./update-store";

export type UpdateView =
  { kind: "update"; offer: UpdateOffer } | { kind: "current" } | { kind: "error" } | null;

/** What the banner shows for a state of the release check. */
export function updateView(state: UpdateState): UpdateView {
  const offering =
    state.status === "update" || (state.status === "checking" && state.update !== null);
  if (offering && state.update && state.update.version !== state.dismissedVersion) {
    return { kind: "update", offer: state.update };
  }
  if (state.manual && state.status === "current") return { kind: "current" };
  if (state.manual && state.status === "error") return { kind: "error" };
  return null;
}

/** The installer's size as the banner writes it, or nothing when the manifest gave none. */
export function megabytes(bytes: number): number | null {
  return bytes === 0 ? null : Math.round(bytes / 1_000_000);
}
