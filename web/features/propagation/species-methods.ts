import { PROPAGATION_METHODS, type PropagationMethod } from "./methods";

// Species texts arrive in the languages the model writes (English, Romanian, German, Spanish,
// French), so each method is known by the stems of all of them.
const SPECIES_PATTERNS: readonly (readonly [PropagationMethod, RegExp])[] = [
  ["division", /divis|diviz|divid|rhizom|clump|tuber|teilung|imparti|despart/],
  [
    "offset",
    /offset|\bpups?\b|plantlet|sucker|runner|stolon|keiki|bulbil|bulblet|\bpui\b|drajon|kindel|hijuel|rejet/,
  ],
  ["leaf", /\b(?:leaf|leaves|frunz|blatt|hoja|feuille)/],
  [
    "cutting",
    /stem|cutting|\bnodes?\b|softwood|hardwood|\bcanes?\b|butas|steckling|esquej|bouture|\bwater\b/,
  ],
];

const SEED_PATTERN = /\bseeds?\b|sowing|semint|samen|semill|graine/;

// Pieces are separated by punctuation and by "or"/"and" in the same languages.
const PIECE_SEPARATOR = /[,;/&+()]|\b(?:or|and|sau|si|oder|und|o|y|ou|et)\b/;

function folded(text: string): string {
  return text
    .normalize("NFD")
    .replace(/\p{Diacritic}/gu, "")
    .toLowerCase();
}

export interface SpeciesMethods {
  /** In the order the text names them. */
  methods: PropagationMethod[];
  /** Some piece of the text speaks only of seed. */
  seed: boolean;
}

/** The methods a species' free-text propagation note names. */
export function parseSpeciesMethods(text: string | null | undefined): SpeciesMethods {
  const methods: PropagationMethod[] = [];
  let seed = false;
  for (const piece of folded(text ?? "").split(PIECE_SEPARATOR)) {
    if (!piece) continue;
    const match = SPECIES_PATTERNS.find(([, pattern]) => pattern.test(piece));
    if (match) {
      if (!methods.includes(match[0])) methods.push(match[0]);
    } else if (SEED_PATTERN.test(piece)) {
      seed = true;
    }
  }
  return { methods, seed };
}

/** The method of the model's propagation plan, which is written in English. */
export function matchMethod(text: string | null | undefined): PropagationMethod | null {
  const lower = (text ?? "").toLowerCase();
  if (/division|divide|rhizome|clump/.test(lower)) return "division";
  if (/offset|pup|plantlet|sucker|runner/.test(lower)) return "offset";
  if (lower.includes("leaf")) return "leaf";
  if (/stem|cutting|node|water/.test(lower)) return "cutting";
  return null;
}

/** What `methodsForPlant` reads of a specimen. */
export interface MethodSource {
  propagation_method: string | null;
  propagation_plan: { method: string | null } | null;
}

export type PlantMethods =
  | { source: "species"; methods: PropagationMethod[] }
  | { source: "seed"; methods: [] }
  | { source: "unknown"; methods: PropagationMethod[] };

export function methodsForPlant(specimen: MethodSource): PlantMethods {
  const parsed = parseSpeciesMethods(specimen.propagation_method);
  const methods = [...parsed.methods];
  const planned = matchMethod(specimen.propagation_plan?.method);
  if (planned && !methods.includes(planned)) methods.push(planned);
  if (methods.length > 0) return { source: "species", methods };
  if (parsed.seed) return { source: "seed", methods: [] };
  return { source: "unknown", methods: [...PROPAGATION_METHODS] };
}
