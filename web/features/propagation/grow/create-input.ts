import { tEn } from "@core/i18n/english";
import type { CreateSpecimenInput } from "@features/plants";
import { defaultOffspringName, type GrowData } from "./grow-state";

// Stored words are the specimen's own data, so they are written the same in every language.
const stored = (key: string) => tEn("sanctuary", key);

/** What committing the wizard creates, or null while the plan still lacks something it needs. */
export function buildCreateInput(data: GrowData): CreateSpecimenInput | null {
  if (data.type === "propagation") {
    if (!data.parentId || !data.parentName || !data.propagationMethod) return null;
    return {
      type: "propagation",
      displayName: data.name.trim() || defaultOffspringName(data),
      scientificName: data.species.trim() || stored("grow.unknownSpecies"),
      // No step of this path asks about light or humidity, so the parent's care carries over.
      environment: { location: data.location.trim() || null, light: null, humidity: null },
      propagation: {
        parentId: data.parentId,
        parentName: data.parentName,
        method: data.propagationMethod,
      },
    };
  }
  const displayName = data.name.trim();
  const scientificName = data.species.trim();
  if (!data.type || !displayName || !scientificName) return null;
  return {
    type: data.type,
    displayName,
    scientificName,
    environment: {
      location: data.location.trim() || null,
      light: stored(`grow.light.${data.light}`),
      humidity: stored(`grow.humidity.${data.humidity}`),
    },
  };
}

/** Why the identity step cannot go on yet, as a dictionary key, or null when it can. */
export function identityBlocker(name: string, species: string): string | null {
  const hasName = name.trim() !== "";
  const hasSpecies = species.trim() !== "";
  if (!hasName && !hasSpecies) return "grow.identity.needBoth";
  if (!hasName) return "grow.identity.needName";
  if (!hasSpecies) return "grow.identity.needSpecies";
  return null;
}
