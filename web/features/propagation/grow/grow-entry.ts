import { isPropagationMethod, type PropagationMethod } from "../methods";
import { INITIAL_STATE, withPreselectedParent, type GrowState } from "./grow-state";
import { next } from "./grow-transitions";

/**
 * What the address may bring: the propagation screen opens the wizard on a chosen parent, and
 * the collection's add dialog on a plant already owned in a chosen zone.
 */
export interface GrowEntry {
  type: string | null;
  parentId: string | null;
  parentName: string | null;
  parentSpecies: string | null;
  method: PropagationMethod | null;
  /** The zone an owned plant lives in. */
  location: string | null;
}

const ENTRY_PARAMS = [
  "type",
  "parentId",
  "parentName",
  "parentSpecies",
  "method",
  "location",
] as const;

export function readGrowEntry(params: URLSearchParams): GrowEntry {
  const text = (name: (typeof ENTRY_PARAMS)[number]) => params.get(name)?.trim() || null;
  const method = text("method");
  return {
    type: text("type"),
    parentId: text("parentId"),
    parentName: text("parentName"),
    parentSpecies: text("parentSpecies"),
    method: isPropagationMethod(method) ? method : null,
    location: text("location"),
  };
}

/** The wizard's address for an entry; the parts left out are not sent. */
export function growHref(entry: Partial<GrowEntry>): string {
  const params = new URLSearchParams();
  for (const name of ENTRY_PARAMS) {
    const value = entry[name];
    if (value) params.set(name, value);
  }
  const query = params.toString();
  return query ? `/grow?${query}` : "/grow";
}

/** Tells one entry's stored history from another's. */
export function growEntryKey(entry: GrowEntry): string {
  return JSON.stringify([entry.type, entry.parentId, entry.method, entry.location]);
}

export interface GrowStart {
  state: GrowState;
  /** The path came with the address, so Back from its first step leaves the wizard. */
  preselected: boolean;
}

function ownedIn(location: string): GrowStart {
  const described = next(INITIAL_STATE, { type: "pick-type", growType: "owned" });
  // A place chosen before the wizard opened, not typed here: leaving loses nothing to ask about.
  return { state: { ...described, data: { ...described.data, location } }, preselected: true };
}

export function growStart(entry: GrowEntry): GrowStart {
  if (entry.type === "owned" && entry.location) return ownedIn(entry.location);
  if (entry.type !== "propagation" || !entry.parentId || !entry.parentName) {
    return { state: INITIAL_STATE, preselected: false };
  }
  const chosen = withPreselectedParent(entry.parentId, entry.parentName, entry.parentSpecies);
  return {
    state: entry.method ? next(chosen, { type: "pick-method", method: entry.method }) : chosen,
    preselected: true,
  };
}
