// What other features and the routes may use of the digital shadow: its reads, the derivations
// the specimen page and the vitality landscape show, the care-scenario simulator and its screens.

// Reads and the recalibration.
export { useDigitalShadow, fetchDigitalShadow, type DigitalShadow } from "./data/digital-shadow";
export {
  useSanctuaryShadows,
  selectSanctuaryShadows,
  sanctuaryShadowsKey,
} from "./data/sanctuary-shadows";
export {
  useGrowthHistory,
  useVitalityTrends,
  fetchGrowthHistory,
  fetchVitalityTrends,
  TREND_HISTORY_DAYS,
} from "./data/growth";
export { useCalibrateSpecimen, type CalibrateStatus } from "./data/calibrate";
export { useJournalLogs, useSpecimenAlerts, journalLogsKey } from "./data/journal";

// Vitality, severity and trends.
export {
  THRIVING_MIN,
  STRUGGLING_MIN,
  vitalityBand,
  vitalityTone,
  vitalityPillTone,
  vitalityLabel,
  deriveEcosystemVitality,
  countThriving,
  countNeedsAttention,
} from "./model/vitality";
export type {
  VitalityBand,
  VitalityTone,
  VitalityPillTone,
  VitalityLabels,
} from "./model/vitality";
export {
  severityWeight,
  severityToTone,
  severityColorToken,
  worstSeverityPillTone,
  severityLabelKey,
  rankAlerts,
  truncateNote,
} from "./model/severity";
export {
  vitalityTrend,
  withLiveVitality,
  buildGrowthSeries,
  VITALITY_TREND_WINDOW,
  VITALITY_LIVE_DIVERGENCE,
  MIN_GROWTH_POINTS,
} from "./model/trend";
export type {
  SnapshotPoint,
  VitalityTrend,
  GrowthSeries,
  GrowthSeriesLine,
  TrendDirection,
} from "./model/trend";

// What the shadow says.
export { shadowForesight, calibratedAtOf } from "./model/foresight";
export type { ShadowForesight, ScheduleRationale } from "./model/foresight";
export {
  shadowReadings,
  shadowStatus,
  statusWord,
  tempBand,
  temperatureOrigin,
  humidityOrigin,
  STATUS_DISPLAY,
} from "./model/readings";
export type { ShadowReadings, ShadowStatus, AmbientSource } from "./model/readings";
export { rationaleView, type RationaleView } from "./model/rationale";
export { heroAmbient, LIVE_AMBIENT_MAX_AGE_MS } from "./model/ambient";
export type { AmbientEnvironment, HeroAmbient } from "./model/ambient";
export {
  gradeAge,
  gradeAgeText,
  speciesMismatch,
  fertilizerAdvice,
  diagnosticReadings,
  GRADE_STALE_AFTER_DAYS,
} from "./model/diagnostics";
export { classifyCalibrateError, type CalibrateErrorCode } from "./model/calibrate-error";

// The specimen page's derivations.
export {
  shadowSummaryRows,
  shadowSummaryCaption,
  nowHasDue,
  nowSummaryLine,
  wateringSummary,
  fertilizerSummary,
  protocolLines,
  npkRatio,
  daysFromToday,
} from "./model/summary";
export type { SummaryRow, SummaryInput } from "./model/summary";
export {
  buildSpecimenTabs,
  specimenTabOf,
  SPECIMEN_TABS,
  DEFAULT_SPECIMEN_TAB,
} from "./model/tabs";
export type { SpecimenTab } from "./model/tabs";
export {
  buildJournalEntries,
  journalCounts,
  JOURNAL_LIMIT,
  JOURNAL_PREVIEW,
  JOURNAL_ALERT_TYPES,
} from "./model/journal";
export type { JournalEntry, JournalCareLog, JournalAlert } from "./model/journal";
export { buildShadowHeatRows, heatColor, heatLevel } from "./model/heat";
export { buildLineage, hasLineage, MAX_LINEAGE_ANCESTORS } from "./model/lineage";
export type { Lineage, LineageNode } from "./model/lineage";
export { landscapeRows, type LandscapeRow, type ShadowRow } from "./model/landscape";

// The care-scenario simulator.
export {
  simulateCareScenario,
  CARE_ACTIONS,
  SCENARIO_HORIZONS,
  DEFAULT_SCENARIO_HORIZON,
  NO_ACTIONS,
} from "./simulator/scenario";
export type {
  SimulatorInput,
  ScenarioResult,
  ScenarioAction,
  ScenarioActions,
  ScenarioHorizon,
} from "./simulator/scenario";
export {
  computeVitality,
  neglectWindowDays,
  HYDRATION_CRITICAL_PERCENT,
  HYDRATION_RECOVERY_PERCENT,
} from "./simulator/vitality";
export { moistureAfter, dryingTrigger } from "./simulator/moisture";
export { ACTION_DEFS, actionImpactLine, actionDesc } from "./simulator/presentation";
export { simulatorInput, hasShadowSim, type SimulatorSource } from "./simulator/input";

// Texts.
export { useShadowText, ENGLISH_SHADOW_TEXT, type ShadowText } from "./shadow-text";

// Screens and cards.
export { VitalityLandscape } from "./screens/vitality-landscape";
export { SpecimenShadowSimulator } from "./screens/specimen-shadow-simulator";
export {
  ForesightCard,
  ForesightPendingCard,
  GrowthProjectionCard,
} from "./screens/foresight-card";
export { ScheduleRationaleCard } from "./screens/schedule-rationale-card";
export { RecalibrateControl } from "./screens/recalibrate-control";
export { GrowthCurves } from "./screens/growth-curves";
export { growthPlot, type GrowthPlot, type PlotBox } from "./model/growth-plot";
export { dormancyCardText, type DormancyCardText, type RestingState } from "./model/dormancy-card";
export { useShadowScenarioState, useShadowSim } from "./simulator/use-shadow-sim";
