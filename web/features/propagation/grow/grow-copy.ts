import { fillTemplate } from "@core/i18n/fill-template";
import type { Translate } from "@core/i18n/use-translation";
import { stepIndex, TOTAL_STEPS, type GrowState, type GrowStep, type GrowType } from "./grow-state";

export interface HeaderCopy {
  eyebrow: string;
  title: string;
  body: string;
}

/** The words above every step (`t` reads the `sanctuary` table). */
export function headerCopy(state: GrowState, t: Translate): HeaderCopy {
  const group = state.step === "confirm" ? "review" : (state.data.type ?? "start");
  return {
    eyebrow: fillTemplate(t("grow.header.stepOf"), {
      n: stepIndex(state.step),
      total: TOTAL_STEPS,
    }),
    title: t(`grow.header.${group}.title`),
    body: t(`grow.header.${group}.body`),
  };
}

/** The four step titles of the path, in order. */
export function phaseTitles(type: GrowType | null, t: Translate): string[] {
  return [1, 2, 3, 4].map((n) => t(`grow.phases.${type ?? "start"}.${n}`));
}

export interface SummaryRow {
  key: string;
  label: string;
  value: string;
  /** The step that changes this row. */
  step: GrowStep;
}

/** The review's rows, each with the step its edit link opens. */
export function describeSummary(state: GrowState, t: Translate): SummaryRow[] {
  const { data } = state;
  const row = (key: string, value: string, step: GrowStep): SummaryRow => ({
    key,
    label: t(`grow.summary.${key}`),
    value: value.trim() || t("grow.summary.notSet"),
    step,
  });
  const type = row("type", data.type ? t(`grow.types.${data.type}`) : "", "choice");
  if (data.type === "propagation") {
    return [
      type,
      row("parent", data.parentName ?? "", "propagation-select"),
      row(
        "method",
        data.propagationMethod ? t(`grow.methods.${data.propagationMethod}.label`) : "",
        "propagation-method",
      ),
    ];
  }
  return [
    type,
    row("name", data.name, "seed-identity"),
    row("species", data.species, "seed-identity"),
    row("location", data.location, "seed-env"),
    row("light", t(`grow.light.${data.light}`), "seed-env"),
    row("humidity", t(`grow.humidity.${data.humidity}`), "seed-env"),
  ];
}
