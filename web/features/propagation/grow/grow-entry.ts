import { isPropagationMethod, type PropagationMethod } from "../methods";
import { INITIAL_STATE, withPreselectedParent, type GrowState } from "./grow-state";
import { next } from "./grow-transitions";

/** What the address may bring: the propagation screen opens the wizard on a chosen parent. */
export interface GrowEntry {
  type: string | null;
  parentId: string | null;
  parentName: string | null;
  parentSpecies: string | null;
  method: PropagationMethod | null;
}

export function readGrowEntry(params: URLSearchParams): GrowEntry {
  const text = (name: string) => params.get(name)?.trim() || null;
  const method = text("method");
  return {
    type: text("type"),
    parentId: text("parentId"),
    parentName: text("parentName"),
    parentSpecies: text("parentSpecies"),
    method: isPropagationMethod(method) ? method : null,
  };
}

/** Tells one entry's stored history from another's. */
export function growEntryKey(entry: GrowEntry): string {
  return JSON.stringify([entry.type, entry.parentId, entry.method]);
}

export interface GrowStart {
  state: GrowState;
  /** The parent came with the address, so Back from its first step leaves the wizard. */
  preselected: boolean;
}

export function growStart(entry: GrowEntry): GrowStart {
  if (entry.type !== "propagation" || !entry.parentId || !entry.parentName) {
    return { state: INITIAL_STATE, preselected: false };
  }
  const chosen = withPreselectedParent(entry.parentId, entry.parentName, entry.parentSpecies);
  return {
    state: entry.method ? next(chosen, { type: "pick-method", method: entry.method }) : chosen,
    preselected: true,
  };
}
