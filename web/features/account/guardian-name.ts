const LOOKS_LIKE_EMAIL = /\S@\S/;

function usable(value: unknown): string | undefined {
  if (typeof value !== "string") return undefined;
  const trimmed = value.trim();
  return trimmed && !LOOKS_LIKE_EMAIL.test(trimmed) ? trimmed : undefined;
}

function capitalise(piece: string): string {
  return piece.charAt(0).toUpperCase() + piece.slice(1);
}

export interface GuardianNameSource {
  displayName?: string | null;
  email?: string | null;
  metadata?: Readonly<Record<string, unknown>> | null;
}

/** How the hub and the profile address the user. */
export function guardianName({ displayName, email, metadata }: GuardianNameSource): string {
  const named = usable(displayName) ?? usable(metadata?.full_name) ?? usable(metadata?.name);
  if (named) return named;
  const local = (email ?? "").split("@")[0] ?? "";
  const pieces = local.split(/[._\-+]/).filter((piece) => piece !== "");
  if (pieces.length > 0) return pieces.map(capitalise).join(" ");
  return "Guardian";
}

export function initialsOf(name: string): string {
  const letters = name
    .trim()
    .split(/\s+/)
    .filter((word) => word !== "")
    .slice(0, 2)
    .map((word) => word.charAt(0).toUpperCase())
    .join("");
  return letters || "G";
}
