import { fillTemplate } from "@core/i18n/fill-template";
import {
  deriveStatus,
  FLAG_TONE,
  specimenFlag,
  specimenSoil,
  type FlagTone,
  type SoilBand,
  type Specimen,
  type SpecimenFlag,
  type SpecimenStatus,
} from "@features/plants";
import {
  healthGlance,
  type Finding,
  type HealthGlance,
  type HealthGlanceInput,
} from "./health-glance";
import type { SanctuaryLabels } from "./labels";
import { photoGradient } from "./photo-gradient";
import { relativeDays, relativeDayWord } from "./relative-day";

/** The actions a card lists the next care of, with the engine's names. */
const NEXT_CARE_ACTIONS = ["watering", "fertilizing", "photo"] as const;
type NextCareAction = (typeof NEXT_CARE_ACTIONS)[number];
type DueDates = Readonly<Partial<Record<NextCareAction, string | null>>>;
type DueFlags = Readonly<Partial<Record<NextCareAction, boolean>>>;

export interface NextCare {
  action: NextCareAction;
  relative: string;
  due: boolean;
  spoken: string;
}

export interface PresentContext {
  resting: boolean;
  restingUntil: string | null;
  nowMs?: number;
}

export interface PresentedSpecimen {
  id: string;
  name: string;
  scientificName: string;
  commonName: string;
  soil: { pct: number; band: SoilBand; label: string; dry: boolean } | null;
  flag: { kind: SpecimenFlag; label: string; tone: FlagTone } | null;
  status: SpecimenStatus;
  vitality: number | null;
  room: string;
  photoGradient: readonly string[];
  imageUrl: string | null;
  nextCare: NextCare[];
  card: {
    subtitle: string;
    subtitleItalic: boolean;
    readings: {
      health: HealthGlance;
      moisture: { value: string; note: string; measured: boolean; dry: boolean };
      watered: { value: string; note: string; known: boolean; due: boolean };
    };
    a11y: string;
  };
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

const validBox = (box: unknown) =>
  Array.isArray(box) &&
  box.length === 4 &&
  box.every((value) => typeof value === "number" && Number.isFinite(value));

const KEPT_SEVERITIES = ["low", "moderate", "high"];

/** What the model marked on the last photo, when nothing worse is flagged. */
function annotationFindings(shadow: Record<string, unknown>): Finding[] {
  const regions = shadow.annotation_regions;
  if (!Array.isArray(regions)) return [];
  return regions.flatMap((region: unknown) => {
    if (typeof region !== "object" || region === null) return [];
    const { label, bbox, severity } = region as Record<string, unknown>;
    if (typeof label !== "string" || label.trim() === "" || !validBox(bbox)) return [];
    return [
      {
        label,
        severity:
          typeof severity === "string" && KEPT_SEVERITIES.includes(severity) ? severity : null,
      },
    ];
  });
}

function subtitleOf(specimen: Specimen, name: string, labels: SanctuaryLabels) {
  const common = specimen.common_name?.trim() ?? "";
  if (common && common.toLowerCase() !== name.toLowerCase())
    return { subtitle: common, subtitleItalic: false };
  if (specimen.species) return { subtitle: specimen.species, subtitleItalic: true };
  return { subtitle: labels.card.speciesUnset, subtitleItalic: false };
}

/** Due by the engine's flag when given; else when the date is today or already past. */
const isDue = (flag: boolean | undefined, days: number | null) =>
  flag ?? (days !== null && days <= 0);

function wateredReading(
  wateredAt: string | null,
  dueDate: string | null,
  dueFlag: boolean | undefined,
  labels: SanctuaryLabels,
  nowMs: number,
) {
  const since = relativeDays(wateredAt, nowMs);
  const value =
    since === null
      ? labels.card.never
      : since === 0
        ? labels.card.today
        : // Yesterday reads "1d ago", like the days before it.
          capitalised(
            since === -1
              ? fillTemplate(labels.relative.daysAgo, { n: 1 })
              : relativeDayWord(since, labels.relative),
          );
  const until = relativeDays(dueDate, nowMs);
  const due = isDue(dueFlag, until);
  const note = due
    ? labels.card.dueNow
    : until === null
      ? labels.card.noSchedule
      : until === 0
        ? labels.card.dueToday
        : until === 1
          ? labels.card.dueTomorrow
          : fillTemplate(labels.card.next, { rel: relativeDayWord(until, labels.relative) });
  return { value, note, known: since !== null, due };
}

export interface A11yParts {
  name: string;
  status: string;
  subtitle: string;
  health: string;
  soil: { pct: number; band: string } | null;
  watered: { value: string; note: string };
}

/** What a screen reader says for a card: who it is, then each reading in words. */
export function specimenA11yLabel(parts: A11yParts, labels: SanctuaryLabels): string {
  const moisture = parts.soil
    ? fillTemplate(labels.card.moistureSpoken, {
        pct: parts.soil.pct,
        band: parts.soil.band.toLowerCase(),
      })
    : labels.card.noMoistureSpoken;
  const watered = fillTemplate(labels.card.wateredSpoken, {
    when: parts.watered.value.toLowerCase(),
    next: parts.watered.note.toLowerCase(),
  });
  return `${[parts.name, parts.status, parts.subtitle].join(", ")}. ${parts.health} ${moisture} ${watered}`;
}

const ACTION_WORD = { watering: "hydrate", fertilizing: "nourish", photo: "photo" } as const;

function nextCareOf(
  dueDates: DueDates,
  dueFlags: DueFlags | undefined,
  labels: SanctuaryLabels,
  nowMs: number,
): NextCare[] {
  return NEXT_CARE_ACTIONS.map((action) => {
    const date = dueDates[action] ?? null;
    const days = relativeDays(date, nowMs);
    const relative = relativeDayWord(days, labels.relative);
    const word = labels.card[ACTION_WORD[action]];
    return {
      action,
      relative,
      due: isDue(dueFlags?.[action], days),
      spoken: date === null ? word : `${word} ${relative}`,
    };
  });
}

/** A specimen as its card shows it. */
export function presentSpecimen(
  specimen: Specimen,
  labels: SanctuaryLabels,
  dueDates?: DueDates,
  dueFlags?: DueFlags,
  wateredAt?: string | null,
  trend?: HealthGlanceInput["trend"],
  context?: PresentContext,
): PresentedSpecimen {
  const nowMs = context?.nowMs ?? Date.now();
  const name = specimen.name ?? specimen.species ?? labels.card.fallbackName;
  const status = deriveStatus(specimen, nowMs);
  const flagKind = specimenFlag(specimen.shadow_state);
  const flag = flagKind
    ? { kind: flagKind, label: labels.specimen.flag[flagKind], tone: FLAG_TONE[flagKind] }
    : null;
  const watering = wateredAt ?? specimen.last_watered;
  const soilNow = specimenSoil(specimen, watering, nowMs);
  const soil = soilNow
    ? {
        pct: soilNow.percent,
        band: soilNow.band,
        label: labels.specimen.soilBand[soilNow.band],
        dry: soilNow.isDry,
      }
    : null;
  const health = healthGlance(
    {
      vitality: specimen.vitality_score,
      trend,
      resting: context?.resting ?? false,
      restingUntil: context?.restingUntil ?? null,
      findings: flag
        ? [{ label: flag.label, severity: "high" }]
        : annotationFindings(specimen.shadow_state),
      findingTone: flag?.tone ?? "destructive",
    },
    labels.health,
  );
  const watered = wateredReading(
    watering,
    dueDates ? (dueDates.watering ?? null) : specimen.next_watering,
    dueFlags?.watering,
    labels,
    nowMs,
  );
  const { subtitle, subtitleItalic } = subtitleOf(specimen, name, labels);
  const statusWord = labels.specimen.status[status];
  return {
    id: specimen.id,
    name,
    scientificName: specimen.species ?? "",
    commonName: specimen.common_name ?? "",
    soil,
    flag,
    status,
    vitality: specimen.vitality_score,
    room: specimen.location?.trim() || labels.unassigned,
    photoGradient: photoGradient(specimen.id),
    imageUrl: specimen.image_url,
    nextCare: dueDates ? nextCareOf(dueDates, dueFlags, labels, nowMs) : [],
    card: {
      subtitle,
      subtitleItalic,
      readings: {
        health,
        moisture: {
          value: soil ? `${soil.pct}%` : labels.health.none,
          note: soil?.label ?? labels.card.noReading,
          measured: soil !== null,
          dry: soil?.dry ?? false,
        },
        watered,
      },
      a11y: specimenA11yLabel(
        {
          name,
          status: statusWord,
          subtitle,
          health: health.spoken,
          soil: soil ? { pct: soil.pct, band: soil.label } : null,
          watered,
        },
        labels,
      ),
    },
  };
}
