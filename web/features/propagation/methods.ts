export const PROPAGATION_METHODS = ["cutting", "division", "offset", "leaf"] as const;
export type PropagationMethod = (typeof PROPAGATION_METHODS)[number];

export function isPropagationMethod(value: unknown): value is PropagationMethod {
  return PROPAGATION_METHODS.includes(value as PropagationMethod);
}

export interface PropagationMethodInfo {
  id: PropagationMethod;
  /** Dictionary keys (`sanctuary`) of the method's label and its one-line how-to. */
  labelKey: string;
  detailKey: string;
}

export function propagationMethodInfo(id: PropagationMethod): PropagationMethodInfo {
  return {
    id,
    labelKey: `grow.methods.${id}.label`,
    detailKey: `grow.methods.${id}.detail`,
  };
}
