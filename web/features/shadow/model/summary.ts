// The summary rows and line at the top of a specimen's page.
import type { CareAction, CareDueDates, CareDueFlags, DormancyView } from "@features/care";
import { formatRelativeShort } from "@core/i18n/dates";
import type { SpecimenSoil } from "@features/plants";
import type { ShadowText } from "../shadow-text";

const DAY_MS = 86_400_000;

export type SummaryTone = "default" | "destructive";
export interface SummaryRow {
  key: "soil" | "water" | "feed" | "season";
  label: string;
  value: string;
  tone: SummaryTone;
}

const localMidnight = (ms: number) => {
  const date = new Date(ms);
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
};

/** Whole days from today's local midnight to the day's; rounding absorbs clock changes. */
export function daysFromToday(iso: string, nowMs: number): number | null {
  const ms = Date.parse(iso);
  if (Number.isNaN(ms)) return null;
  return Math.round((localMidnight(ms) - localMidnight(nowMs)) / DAY_MS);
}

const NPK = /(\d{1,3})\s*[-:/]\s*(\d{1,3})\s*[-:/]\s*(\d{1,3})/;

/** The N-P-K triple of a fertilizer text, written with dashes. */
export function npkRatio(text: string | null | undefined): string | null {
  const found = text ? NPK.exec(text) : null;
  return found ? `${found[1]}-${found[2]}-${found[3]}` : null;
}

function dueValue(
  date: string | null,
  { archived, nowMs }: { archived: boolean; nowMs: number },
  text: ShadowText,
): { value: string; tone: SummaryTone } {
  const days = date ? daysFromToday(date, nowMs) : null;
  if (date === null || days === null) return { value: text("summary.noSchedule"), tone: "default" };
  if (archived || days > 0) return { value: formatRelativeShort(date), tone: "default" };
  if (days === 0) return { value: text("summary.dueToday"), tone: "default" };
  return { value: text("summary.overdue", { n: -days }), tone: "destructive" };
}

export interface SummaryInput {
  archived: boolean;
  soil: SpecimenSoil | null;
  moistureStatus: string | null;
  lastWateredAt: string | null;
  wateredToday: boolean;
  dueDates: CareDueDates;
  fertilizerInfo: string | null;
  dormancy: DormancyView | null;
  nowMs: number;
}

/** Watering as the summary shows it. */
export function wateringSummary(input: SummaryInput, text: ShadowText) {
  if (input.wateredToday && !input.archived)
    return { value: text("summary.hydratedToday"), tone: "default" as SummaryTone };
  return dueValue(input.dueDates.watering, input, text);
}

/** Feeding as the summary shows it, with the ratio when the fertilizer text carries one. */
export function fertilizerSummary(input: SummaryInput, text: ShadowText) {
  const due = dueValue(input.dueDates.fertilizing, input, text);
  const ratio = npkRatio(input.fertilizerInfo);
  return ratio ? { ...due, value: `${due.value} · ${text("summary.npk", { ratio })}` } : due;
}

export function shadowSummaryRows(input: SummaryInput, text: ShadowText): SummaryRow[] {
  let soil = text("summary.soilNone");
  if (input.soil) {
    soil = [text("summary.soilPercent", { pct: input.soil.percent }), input.moistureStatus]
      .filter(Boolean)
      .join(" · ");
  } else if (input.lastWateredAt) {
    soil = text("summary.soilSince", { rel: formatRelativeShort(input.lastWateredAt) });
  }
  const season = input.dormancy
    ? [
        text("summary.dormant"),
        input.dormancy.resume
          ? text("summary.resumes", {
              season: input.dormancy.resume.season,
              days: input.dormancy.resume.daysUntil,
            })
          : null,
      ]
        .filter(Boolean)
        .join(" · ")
    : text("summary.growing");
  return [
    { key: "soil", label: text("summary.soil"), value: soil, tone: "default" },
    { key: "water", label: text("summary.nextWater"), ...wateringSummary(input, text) },
    { key: "feed", label: text("summary.nextFeed"), ...fertilizerSummary(input, text) },
    { key: "season", label: text("summary.season"), value: season, tone: "default" },
  ];
}

export const shadowSummaryCaption = (calibratedAt: string | null, text: ShadowText): string =>
  calibratedAt
    ? text("summary.recalibrated", { rel: formatRelativeShort(calibratedAt) })
    : text("summary.calibrating");

const SUMMARY_ACTIONS: readonly CareAction[] = [
  "watering",
  "fertilizing",
  "photo",
  "rotate",
  "mist",
];

export const nowHasDue = (due: CareDueFlags): boolean =>
  SUMMARY_ACTIONS.some((action) => due[action]);

export interface SummaryLineInput {
  archived: boolean;
  due: CareDueFlags;
  dueDates: CareDueDates;
  heldUntil: Readonly<Partial<Record<CareAction, string | null>>>;
  nowMs: number;
}

/** The one line under the name: what is due now, else what comes next. */
export function nowSummaryLine(input: SummaryLineInput, text: ShadowText): string {
  if (input.archived) return text("summary.archived");
  const due = SUMMARY_ACTIONS.filter((action) => input.due[action]);
  if (due.length > 0)
    return text("summary.dueNow", {
      actions: due.map((action) => text(`actions.${action}`)).join(", "),
    });
  let next: { action: CareAction; ms: number } | null = null;
  for (const action of SUMMARY_ACTIONS) {
    for (const iso of [input.heldUntil[action], input.dueDates[action]]) {
      const ms = iso ? Date.parse(iso) : Number.NaN;
      if (Number.isNaN(ms) || ms <= input.nowMs) continue;
      if (!next || ms < next.ms) next = { action, ms };
    }
  }
  if (!next) return text("summary.nothingDue");
  return text("summary.nextAction", {
    action: text(`actions.${next.action}`),
    rel: formatRelativeShort(next.ms),
  });
}

export interface ProtocolInput {
  wateringIntervalDays: number | null;
  nextWatering: string | null;
  fertilizingIntervalDays: number | null;
  fertilizingIntervalCurrent: number | null;
  fertilizerInfo: string | null;
}

/** The care protocol's two lines: how often to water, and how often and with what to feed. */
export function protocolLines(input: ProtocolInput, text: ShadowText) {
  let watering = text("now.schedulePending");
  if (input.wateringIntervalDays && input.wateringIntervalDays > 0)
    watering = text("now.every", { days: Math.round(input.wateringIntervalDays) });
  else if (input.nextWatering)
    watering = text("now.nextRel", { rel: formatRelativeShort(input.nextWatering) });
  const feedEvery = input.fertilizingIntervalCurrent ?? input.fertilizingIntervalDays;
  const ratio = npkRatio(input.fertilizerInfo);
  const feeding = [
    feedEvery && feedEvery > 0 ? text("now.every", { days: Math.round(feedEvery) }) : null,
    ratio ? text("diagnostics.npk", { ratio }) : null,
  ]
    .filter(Boolean)
    .join(" · ");
  return { watering, feeding: feeding === "" ? null : feeding };
}
