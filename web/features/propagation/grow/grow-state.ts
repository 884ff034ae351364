import { tEn } from "@core/i18n/english";
import type { PropagationMethod } from "../methods";

export const GROW_STEPS = [
  "choice",
  "propagation-select",
  "propagation-method",
  "seed-identity",
  "seed-env",
  "confirm",
] as const;
export type GrowStep = (typeof GROW_STEPS)[number];

export const GROW_TYPES = ["propagation", "seed", "owned"] as const;
export type GrowType = (typeof GROW_TYPES)[number];

export const LIGHT_CHOICES = ["full_sun", "bright_indirect", "medium", "low"] as const;
export type LightChoice = (typeof LIGHT_CHOICES)[number];
export const HUMIDITY_CHOICES = ["low", "medium", "high"] as const;
export type HumidityChoice = (typeof HUMIDITY_CHOICES)[number];

export interface GrowData {
  type: GrowType | null;
  parentId: string | null;
  parentName: string | null;
  species: string;
  name: string;
  propagationMethod: PropagationMethod | null;
  location: string;
  light: LightChoice;
  humidity: HumidityChoice;
}

/** The fields a person types, as opposed to the choices the steps record. */
export const TYPED_FIELDS = ["name", "species", "location", "light", "humidity"] as const;
export type TypedField = (typeof TYPED_FIELDS)[number];

export interface GrowState {
  step: GrowStep;
  data: GrowData;
  /** Typed fields the person has changed themselves. */
  edited: readonly TypedField[];
  /** The step was opened from the review, so finishing it returns there. */
  fromReview: boolean;
}

export const TOTAL_STEPS = 4;

export const INITIAL_STATE: GrowState = {
  step: "choice",
  data: {
    type: null,
    parentId: null,
    parentName: null,
    species: "",
    name: "",
    propagationMethod: null,
    location: "",
    light: "bright_indirect",
    humidity: "medium",
  },
  edited: [],
  fromReview: false,
};

const STEP_INDEX: Readonly<Record<GrowStep, number>> = {
  choice: 1,
  "propagation-select": 2,
  "seed-identity": 2,
  "propagation-method": 3,
  "seed-env": 3,
  confirm: 4,
};

export function stepIndex(step: GrowStep): number {
  return STEP_INDEX[step];
}

export const isGrowStep = (value: unknown): value is GrowStep =>
  GROW_STEPS.includes(value as GrowStep);
export const isGrowType = (value: unknown): value is GrowType =>
  GROW_TYPES.includes(value as GrowType);

/**
 * The word after the parent's name. The name is stored as the specimen's own, so it is the same
 * in every language.
 */
export function offspringWord(method: PropagationMethod | "seedling"): string {
  return tEn("sanctuary", `grow.offspring.${method}`);
}

export function offspringName(parentName: string, method: PropagationMethod | "seedling"): string {
  return `${parentName} ${offspringWord(method)}`;
}

/** The name a propagated specimen gets when the person leaves the name blank. */
export function defaultOffspringName(data: GrowData): string {
  return offspringName(data.parentName ?? "", data.propagationMethod ?? "cutting");
}

/** The method step of the propagation path, with the parent already chosen elsewhere. */
export function withPreselectedParent(id: string, name: string, species: string | null): GrowState {
  return {
    ...INITIAL_STATE,
    step: "propagation-method",
    data: {
      ...INITIAL_STATE.data,
      type: "propagation",
      parentId: id,
      parentName: name,
      species: species ?? "",
      name: offspringName(name, "cutting"),
    },
  };
}
