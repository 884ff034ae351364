// Reading the model's loosely typed document: finite numbers and trimmed, non-empty texts only,
// so that a malformed field reads as missing and never as a value.
import { docNumber, docSection, isDoc, type Doc } from "@features/plants";

export { docSection as section, isDoc, type Doc };

export const finite = (value: unknown): number | null => docNumber(value);

export function words(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
}

export const bool = (value: unknown): boolean | null => (typeof value === "boolean" ? value : null);

/** Keeps the record only when at least one of its values is present. */
export function unlessEmpty<T extends object>(record: T): T | null {
  return Object.values(record).some((value) => value !== null && value !== undefined)
    ? record
    : null;
}
