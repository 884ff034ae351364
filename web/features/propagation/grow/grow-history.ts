import {
  GROW_STEPS,
  GROW_TYPES,
  HUMIDITY_CHOICES,
  LIGHT_CHOICES,
  TYPED_FIELDS,
  type GrowState,
  type TypedField,
} from "./grow-state";
import { PROPAGATION_METHODS } from "../methods";

/** Session-storage key of the wizard's states by history depth. */
export const GROW_HISTORY_KEY = "fh.grow.history";

/** A pop that the wizard caused itself is not a person's back or forward within this long. */
export const GROW_POP_GRACE_MS = 400;

/** What each of the wizard's history entries carries. */
export interface GrowEntryMarker {
  session: string;
  depth: number;
}

export interface StoredGrowHistory {
  /** The entry parameters the history was made for (`growEntryKey`). */
  key: string;
  session: string;
  /** The router's key of the entry the wizard started on, where leaving unwinds to. */
  baseEntryId: string;
  /** The wizard's state at each depth. */
  stack: GrowState[];
  depth: number;
}

export function growEntryState(marker: GrowEntryMarker): { fhGrowStep: GrowEntryMarker } {
  return { fhGrowStep: marker };
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const isDepth = (value: unknown): value is number =>
  typeof value === "number" && Number.isInteger(value) && value >= 0;

/** The wizard's marker in a history entry's state, or null for anyone else's entry. */
export function markerOf(entryState: unknown): GrowEntryMarker | null {
  const marker = isRecord(entryState) ? entryState.fhGrowStep : null;
  if (!isRecord(marker) || typeof marker.session !== "string" || !isDepth(marker.depth)) {
    return null;
  }
  return { session: marker.session, depth: marker.depth };
}

const oneOf = (choices: readonly unknown[], value: unknown) => choices.includes(value);
const textOrNull = (value: unknown) => typeof value === "string" || value === null;

// Session storage outlives page versions, so a state is taken only in the shape this page writes.
function isGrowState(value: unknown): value is GrowState {
  if (!isRecord(value) || !isRecord(value.data)) return false;
  const { data } = value;
  return (
    oneOf(GROW_STEPS, value.step) &&
    typeof value.fromReview === "boolean" &&
    Array.isArray(value.edited) &&
    value.edited.every((field) => oneOf(TYPED_FIELDS, field)) &&
    (data.type === null || oneOf(GROW_TYPES, data.type)) &&
    textOrNull(data.parentId) &&
    textOrNull(data.parentName) &&
    typeof data.species === "string" &&
    typeof data.name === "string" &&
    (data.propagationMethod === null || oneOf(PROPAGATION_METHODS, data.propagationMethod)) &&
    typeof data.location === "string" &&
    oneOf(LIGHT_CHOICES, data.light) &&
    oneOf(HUMIDITY_CHOICES, data.humidity)
  );
}

export function parseStoredHistory(raw: string | null): StoredGrowHistory | null {
  if (!raw) return null;
  let value: unknown;
  try {
    value = JSON.parse(raw);
  } catch {
    return null;
  }
  if (
    !isRecord(value) ||
    typeof value.key !== "string" ||
    typeof value.session !== "string" ||
    typeof value.baseEntryId !== "string" ||
    !isDepth(value.depth) ||
    !Array.isArray(value.stack) ||
    value.stack.length === 0 ||
    !value.stack.every(isGrowState)
  ) {
    return null;
  }
  return {
    key: value.key,
    session: value.session,
    baseEntryId: value.baseEntryId,
    stack: value.stack,
    depth: Math.min(value.depth, value.stack.length - 1),
  };
}

/**
 * The stored history a reload (or a return through the browser's history) continues: only one
 * made for the same entry parameters, in the session the current entry belongs to.
 */
export function resumeHistory(
  stored: StoredGrowHistory | null,
  key: string,
  marker: GrowEntryMarker | null,
): StoredGrowHistory | null {
  if (!stored || !marker || stored.key !== key || stored.session !== marker.session) return null;
  if (marker.depth >= stored.stack.length) return null;
  return { ...stored, depth: marker.depth };
}

/** A new step on a new entry; the entries ahead of the current one are gone. */
export function pushed(history: StoredGrowHistory, state: GrowState): StoredGrowHistory {
  return {
    ...history,
    stack: [...history.stack.slice(0, history.depth + 1), state],
    depth: history.depth + 1,
  };
}

/** The current entry's state changed in place (typing, or a step change without an entry). */
export function replaced(history: StoredGrowHistory, state: GrowState): StoredGrowHistory {
  const stack = [...history.stack];
  stack[history.depth] = state;
  return { ...history, stack };
}

/** The depth of the review entry a detour from the review started at, when there is one. */
export function reviewDepth(history: StoredGrowHistory): number | null {
  for (let depth = history.depth - 1; depth >= 0; depth -= 1) {
    if (history.stack[depth]?.step === "confirm") return depth;
  }
  return null;
}

/** Back at the review entry at `depth` with the state the detour arrived with. */
export function returnedTo(
  history: StoredGrowHistory,
  depth: number,
  state: GrowState,
): StoredGrowHistory {
  return { ...history, stack: [...history.stack.slice(0, depth), state], depth };
}

/**
 * The state a back or forward to `depth` lands on: that entry's step, with what the person has
 * typed since (all of it on the same path; on another path only what they typed themselves).
 */
export function poppedTo(
  history: StoredGrowHistory,
  depth: number,
  current: GrowState,
): StoredGrowHistory | null {
  const landed = history.stack[depth];
  if (!landed) return null;
  const samePath = landed.data.type === current.data.type;
  const kept: readonly TypedField[] = samePath ? TYPED_FIELDS : current.edited;
  const typed: Partial<Pick<GrowState["data"], TypedField>> = Object.fromEntries(
    kept.map((field) => [field, current.data[field]]),
  );
  const data = { ...landed.data, ...typed };
  const edited = [...landed.edited, ...current.edited.filter((f) => !landed.edited.includes(f))];
  return replaced({ ...history, depth }, { ...landed, data, edited });
}
