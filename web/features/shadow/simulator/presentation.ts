import type { ShadowText } from "../shadow-text";
import type { ActionImpact, ScenarioAction } from "./scenario";

export interface ActionDef {
  id: ScenarioAction;
  labelKey: string;
}

/** The four toggles, in the order the simulator shows them. */
export const ACTION_DEFS: readonly ActionDef[] = [
  { id: "water", labelKey: "simulator.action.water" },
  { id: "mist", labelKey: "simulator.action.mist" },
  { id: "feed", labelKey: "simulator.action.feed" },
  { id: "light", labelKey: "simulator.action.light" },
];

export const signedPoints = (delta: number): string => (delta >= 0 ? `+${delta}` : `${delta}`);

/** What an action adds to the projected floor, or why it adds nothing. */
export function actionImpactLine(impact: ActionImpact, text: ShadowText): string {
  if (impact.pts > 0) return text("simulator.impact", { delta: signedPoints(impact.pts) });
  return text(`simulator.inert.${impact.inert ?? "no-effect"}`);
}

export function actionDesc(
  action: ScenarioAction,
  cycleDays: number | null,
  text: ShadowText,
): string {
  if (action !== "water") return text(`simulator.desc.${action}`);
  if (cycleDays === null || cycleDays <= 0) return text("simulator.desc.waterSoak");
  const days = Math.round(cycleDays);
  return days <= 1
    ? text("simulator.desc.waterDaily")
    : text("simulator.desc.waterEvery", { n: days });
}
