import { isDoc, parseDocument, type Doc } from "./coerce";

export type SpecimenOrigin = "propagation" | "seed" | "owned" | (string & {});

export interface CreateSpecimenInput {
  displayName: string;
  scientificName: string;
  /** How the plant came to the user: `propagation`, `seed`, or one they already own. */
  type: SpecimenOrigin;
  environment?: { light?: string | null; humidity?: string | null; location?: string | null };
  propagation?: { parentId: string; parentName: string | null; method: string | null };
}

// What a young plant inherits from its parent: what it is and how to look after it.
const INHERITED_SECTIONS = ["taxonomy", "baseline", "identity", "safety", "dormancy"] as const;

/** The new specimen's profile: its parent's inheritance (when it has one) and what the user said. */
export function buildCreateDna(input: CreateSpecimenInput, parentDna: unknown = null): Doc {
  const parent = parentDna === null ? null : parseDocument(parentDna);
  const dna: Doc = {};
  for (const name of INHERITED_SECTIONS) {
    const inherited = parent?.[name];
    if (isDoc(inherited)) dna[name] = structuredClone(inherited);
  }
  const parentCare = isDoc(parent?.horticulture_intelligence)
    ? structuredClone(parent.horticulture_intelligence)
    : {};
  dna.horticulture_intelligence = {
    ...parentCare,
    light_requirement: input.environment?.light || parentCare.light_requirement || null,
    humidity_preference: input.environment?.humidity || parentCare.humidity_preference || null,
  };
  dna.Inception = { location: input.environment?.location || null };
  dna.growth = { origin: input.type };
  if (input.propagation)
    dna.propagation = {
      parent_id: input.propagation.parentId,
      parent_name: input.propagation.parentName,
      method: input.propagation.method,
    };
  return dna;
}

/** The model document a wizard-made specimen starts with, before the model has seen it. */
export function initialShadowState(nowIso: string): Doc {
  return { status: "stable", health_score: 100, last_updated: nowIso };
}
