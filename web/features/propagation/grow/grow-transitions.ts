import { PROPAGATION_METHODS, type PropagationMethod } from "../methods";
import {
  offspringName,
  type GrowData,
  type GrowState,
  type GrowStep,
  type GrowType,
  type HumidityChoice,
  type LightChoice,
  type TypedField,
} from "./grow-state";

export type GrowEvent =
  | { type: "pick-type"; growType: GrowType }
  | { type: "pick-parent"; parentId: string; parentName: string; species: string | null }
  | { type: "pick-method"; method: PropagationMethod }
  | { type: "switch-to-seed" }
  | { type: "set-seed-identity"; name: string; species: string }
  | { type: "set-seed-env"; location: string; light: LightChoice; humidity: HumidityChoice }
  | { type: "draft"; fields: Partial<Pick<GrowData, TypedField>> }
  | { type: "edit-from-review"; step: GrowStep }
  | { type: "goto"; state: GrowState };

const typedName = (state: GrowState) =>
  state.edited.includes("name") && state.data.name.trim() !== "";

function moved(state: GrowState, step: GrowStep, data: Partial<GrowData> = {}): GrowState {
  return {
    ...state,
    step,
    data: { ...state.data, ...data },
    // Arriving at the review ends any detour that started there.
    fromReview: step === "confirm" ? false : state.fromReview,
  };
}

/** The wizard's one way forward: the state after an event. */
export function next(state: GrowState, event: GrowEvent): GrowState {
  switch (event.type) {
    case "pick-type": {
      const step = event.growType === "propagation" ? "propagation-select" : "seed-identity";
      const changed = event.growType !== state.data.type;
      // Another path has steps the review has not seen yet, so it is walked in full.
      return {
        ...moved(state, step, { type: event.growType }),
        fromReview: state.fromReview && !changed,
      };
    }
    case "pick-parent":
      return moved(state, "propagation-method", {
        parentId: event.parentId,
        parentName: event.parentName,
        species: event.species || state.data.species,
        name: typedName(state) ? state.data.name : offspringName(event.parentName, "cutting"),
      });
    case "pick-method": {
      const parent = state.data.parentName ?? "";
      const current = state.data.name.trim();
      const isDefault =
        current === "" || PROPAGATION_METHODS.some((m) => offspringName(parent, m) === current);
      return moved(state, "confirm", {
        propagationMethod: event.method,
        name: isDefault ? offspringName(parent, event.method) : state.data.name,
      });
    }
    case "switch-to-seed":
      return {
        ...moved(state, "seed-identity", {
          type: "seed",
          name: state.data.parentName
            ? offspringName(state.data.parentName, "seedling")
            : state.data.name,
        }),
        fromReview: false,
      };
    case "set-seed-identity":
      return moved(state, state.fromReview ? "confirm" : "seed-env", {
        name: event.name.trim(),
        species: event.species.trim(),
      });
    case "set-seed-env":
      return moved(state, "confirm", {
        location: event.location,
        light: event.light,
        humidity: event.humidity,
      });
    case "draft": {
      const names = Object.keys(event.fields) as TypedField[];
      return {
        ...state,
        data: { ...state.data, ...event.fields },
        edited: [...state.edited, ...names.filter((name) => !state.edited.includes(name))],
      };
    }
    case "edit-from-review":
      return { ...state, step: event.step, fromReview: true };
    case "goto":
      return event.state;
  }
}

/**
 * Where Back goes from the state's step; null means leaving the wizard. `preselected`: the
 * parent came with the address, so there is no parent list behind the method step.
 */
export function back(state: GrowState, preselected: boolean): GrowState | null {
  if (state.fromReview) return { ...state, step: "confirm", fromReview: false };
  const to = (step: GrowStep): GrowState => ({ ...state, step });
  switch (state.step) {
    case "choice":
      return null;
    case "propagation-select":
      return to("choice");
    case "propagation-method":
      return preselected ? null : to("propagation-select");
    case "seed-identity":
      return preselected ? null : to("choice");
    case "seed-env":
      return to("seed-identity");
    case "confirm":
      return to(state.data.type === "propagation" ? "propagation-method" : "seed-env");
  }
}

/** Leaving now would lose something the person typed. */
export function isDirty(state: GrowState): boolean {
  return state.edited.some((field) => {
    const value = state.data[field];
    return typeof value === "string" && value.trim() !== "";
  });
}
