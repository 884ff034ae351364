// How loose backend values become the projection's types. Documents are written by several
// hands (the model, identification, older layouts), so nothing here may throw.

export type Doc = Record<string, unknown>;

export function isDoc(value: unknown): value is Doc {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** A JSON object, or one given as JSON text; anything else is an empty document. */
export function parseDocument(value: unknown): Doc {
  if (typeof value === "string") {
    try {
      const parsed: unknown = JSON.parse(value);
      return isDoc(parsed) ? parsed : {};
    } catch {
      return {};
    }
  }
  return isDoc(value) ? value : {};
}

/** A section counts only when it is an object; arrays and scalars are absent. */
export function section(doc: Doc | null, key: string): Doc | null {
  const value = doc?.[key];
  return isDoc(value) ? value : null;
}

export function text(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

export function num(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value === "string" && value.trim() !== "") {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : null;
  }
  return null;
}

export function flag(value: unknown): boolean | null {
  if (typeof value === "boolean") return value;
  if (value === 0 || value === "false") return false;
  if (value === 1 || value === "true") return true;
  return null;
}

export function textList(value: unknown): string[] | null {
  if (!Array.isArray(value)) return null;
  const kept = value.filter((entry): entry is string => typeof entry === "string" && entry !== "");
  return kept.length > 0 ? kept : null;
}

/** Milliseconds of an instant given as text, or NaN. */
export function instantMs(value: string | null | undefined): number {
  return value ? Date.parse(value) : Number.NaN;
}
