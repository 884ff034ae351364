export type Viability = "high" | "moderate" | "low" | "unknown";

/** How likely a cutting is to take, read from the parent's vitality score. */
export function viabilityOf(vitality: number | null): Viability {
  if (vitality === null) return "unknown";
  if (vitality >= 80) return "high";
  if (vitality >= 50) return "moderate";
  return "low";
}
