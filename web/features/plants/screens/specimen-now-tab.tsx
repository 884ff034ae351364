import {
  diagnosticReadings,
  fertilizerAdvice,
  gradeAgeText,
  ForesightCard,
  heroAmbient,
  humidityOrigin,
  protocolLines,
  RecalibrateControl,
  ScheduleRationaleCard,
  shadowReadings,
  shadowSummaryCaption,
  shadowSummaryRows,
  speciesMismatch,
  temperatureOrigin,
  useShadowText,
  type DigitalShadow,
  type ShadowForesight,
} from "@features/shadow";
import { formatRelativeShort } from "@core/i18n/dates";
import { specimenSoil } from "../model/soil";
import type { Specimen } from "../model/specimen";
import {
  SpecimenAlertsSlot,
  SpecimenDoctorSlot,
  SpecimenTelemetrySlot,
} from "./specimen-card-slots";
import { SpecimenCareButtons, SpecimenSoilCheck } from "./specimen-care-slot";
import { FeedingMethodRow } from "./feeding-method-row";
import { SpecimenDormancy } from "./specimen-dormancy";
import { SpecimenLightCard } from "./specimen-light-card";
import { SpecimenPhotos } from "./specimen-photos";
import { SpecimenPlacement } from "./specimen-placement";
import { propagationReadySeasons } from "./specimen-propagation-ready";
import type { SpecimenCareView } from "./use-specimen-care-view";

// The grading the diagnostic read-outs date from: the latest photo diagnosis.
function lastDiagnosisAt(state: Specimen["shadow_state"] | null | undefined): string | null {
  const at = state?.last_doctor_at;
  return typeof at === "string" ? at : null;
}

interface NowTabProps {
  specimen: Specimen;
  shadow: DigitalShadow | undefined;
  foresight: ShadowForesight | null;
  care: SpecimenCareView;
  nowMs: number;
  onCorrectSpecies(): void;
}

/** The Now tab: the summary, the instruments, why the schedule is what it is, and what comes. */
export function SpecimenNowTab({
  specimen,
  shadow,
  foresight,
  care,
  nowMs,
  onCorrectSpecies,
}: NowTabProps) {
  const text = useShadowText();
  const archived = specimen.archived_at !== null;
  const state = shadow?.state ?? specimen.shadow_state;
  const soil = specimenSoil(specimen, care.lastWateredAt, nowMs);
  const rows = shadowSummaryRows(
    {
      archived,
      soil,
      moistureStatus: specimen.moisture_status,
      lastWateredAt: care.lastWateredAt,
      wateredToday: care.actions.wateredToday,
      dueDates: care.actions.dueDates,
      fertilizerInfo: specimen.fertilizer_info,
      dormancy: care.dormancy,
      nowMs,
    },
    text,
  );
  const readings = shadowReadings(state);
  const ambient = heroAmbient(readings, null, nowMs);
  const interval = specimen.watering_interval_days;
  const hydrationNote = [
    soil
      ? text(`now.soilBand.${soil.band}`)
      : care.actions.dueDates.watering
        ? text("now.nextRel", { rel: formatRelativeShort(care.actions.dueDates.watering) })
        : text("now.noSchedule"),
    interval && interval > 0 ? text("now.every", { days: Math.round(interval) }) : null,
  ]
    .filter(Boolean)
    .join(" · ");
  const protocol = protocolLines(
    {
      wateringIntervalDays: interval,
      nextWatering: care.actions.dueDates.watering,
      fertilizingIntervalDays: specimen.fertilizing_interval_days,
      fertilizingIntervalCurrent: specimen.fertilizing_interval_days_current,
      fertilizerInfo: specimen.fertilizer_info,
    },
    text,
  );
  const mismatch = speciesMismatch(state);
  const feeding = fertilizerAdvice(state);
  const diagnosis = diagnosticReadings(state, lastDiagnosisAt(state), nowMs);
  const readySeasons = archived ? null : propagationReadySeasons(specimen, care.hemisphere, nowMs);
  const trend = foresight?.trend?.observation;
  const calibratedAt = foresight?.calibratedAt ?? shadow?.vitalityScoreUpdatedAt ?? null;

  return (
    <div className="specimen-now">
      {mismatch && (
        <section className="specimen-section" role="note" aria-labelledby="mismatch-title">
          <h2 id="mismatch-title">{text("diagnostics.mismatchTitle")}</h2>
          <p>
            {text("diagnostics.mismatchBody", {
              species: specimen.species ?? text("about.unknown"),
            })}
          </p>
          {!archived && (
            <button type="button" className="button" onClick={onCorrectSpecies}>
              {text("diagnostics.mismatchAction")}
            </button>
          )}
        </section>
      )}
      <section className="specimen-section" aria-labelledby="now-summary-title">
        <h2 id="now-summary-title">{text("now.title")}</h2>
        <dl className="specimen-summary">
          {rows.map((row) => (
            <div key={row.key}>
              <dt>{row.label}</dt>
              <dd className={row.tone === "destructive" ? "specimen-summary--overdue" : undefined}>
                {row.value}
              </dd>
            </div>
          ))}
        </dl>
        <p className="specimen-section__empty">{shadowSummaryCaption(calibratedAt, text)}</p>
        {readySeasons && <p>{text("now.ready", { seasons: readySeasons })}</p>}
        {!archived && (
          <div className="specimen-now__care" aria-label={text("now.careSlot")} role="group">
            <SpecimenCareButtons specimen={specimen} />
          </div>
        )}
      </section>
      <section className="specimen-section" aria-labelledby="now-instruments-title">
        <h2 id="now-instruments-title">{text("now.hydration")}</h2>
        <p className="specimen-instrument">
          <strong>
            {soil
              ? `${soil.percent}%`
              : care.lastWateredAt
                ? formatRelativeShort(care.lastWateredAt)
                : text("now.dash")}
          </strong>{" "}
          <span className="specimen-section__empty">{hydrationNote}</span>
        </p>
        {!archived && <SpecimenSoilCheck specimen={specimen} />}
        <dl className="specimen-summary">
          <div>
            <dt>{text("now.temperature")}</dt>
            <dd>
              {ambient.temperature === null
                ? text("now.dash")
                : `${text("now.celsius", { value: Math.round(ambient.temperature * 10) / 10 })} · ${text(`now.origin.${temperatureOrigin(ambient.source)}`)}`}
            </dd>
          </div>
          <div>
            <dt>{text("now.humidity")}</dt>
            <dd>
              {ambient.humidity === null
                ? text("now.dash")
                : `${text("now.percent", { value: Math.round(ambient.humidity) })} · ${text(`now.origin.${humidityOrigin(ambient.source)}`)}`}
            </dd>
          </div>
          <div>
            <dt>{text("now.watering")}</dt>
            <dd>{protocol.watering}</dd>
          </div>
          {protocol.feeding && (
            <div>
              <dt>{text("now.feeding")}</dt>
              <dd>{protocol.feeding}</dd>
            </div>
          )}
        </dl>
        {feeding && (
          <div className="specimen-feeding">
            <p>
              <strong>{text("diagnostics.feedingTitle")}</strong>
            </p>
            {feeding.isPaused && <p>{text("diagnostics.feedingPaused")}</p>}
            {feeding.seasons.length > 0 && (
              <p>{text("diagnostics.feedIn", { seasons: feeding.seasons.join(", ") })}</p>
            )}
            {feeding.npk && <p>{text("diagnostics.npk", { ratio: feeding.npk })}</p>}
          </div>
        )}
        <FeedingMethodRow specimen={specimen} advice={feeding} />
        {diagnosis && (
          <p className="specimen-section__empty">{gradeAgeText(diagnosis.grade, text)}</p>
        )}
        {trend && trend !== diagnosis?.narrative && <p>{trend}</p>}
      </section>
      {care.dormancy && (
        <SpecimenDormancy dormancy={care.dormancy} dormantSeasons={specimen.dormant_seasons} />
      )}
      <SpecimenLightCard specimen={specimen} />
      {foresight?.rationale && <ScheduleRationaleCard rationale={foresight.rationale} />}
      <ForesightCard foresight={foresight} />
      {!archived && (
        <section className="specimen-section" aria-labelledby="recalibrate-title">
          <h2 id="recalibrate-title">{text("simulator.title")}</h2>
          <RecalibrateControl plantId={specimen.id} />
        </section>
      )}
      <SpecimenAlertsSlot specimen={specimen} />
      <SpecimenDoctorSlot specimen={specimen} />
      <SpecimenTelemetrySlot specimen={specimen} />
      <SpecimenPlacement specimen={specimen} />
      <SpecimenPhotos specimen={specimen} readOnly={archived} />
    </div>
  );
}
