// What other features, the frame and the routes may use of care: the engine that decides which
// care each specimen needs and when. It is pure, so it is keyed on its inputs and the day key.

// Actions and the names each store gives them.
export {
  CARE_ACTIONS,
  EXTRA_CARE_ACTIONS,
  LEDGER_KEYS,
  LEDGER_KEY,
  SNOOZE_ACTION,
  isExtraCareAction,
} from "./engine/actions";
export type {
  CareAction,
  ExtraCareAction,
  ScheduledCareAction,
  LedgerKey,
  SnoozeAction,
} from "./engine/actions";

// The day and its dates.
export {
  DAY_MS,
  careDayOf,
  localDayKey,
  isSameDay,
  isOverdue,
  laterOf,
  shiftIso,
} from "./engine/dates";
export type { CareDay } from "./engine/dates";

// The inputs read from the backend: the ledger, the snoozes and today's plan.
export {
  buildCareLedger,
  ledgerWindowStart,
  EMPTY_LEDGER,
  LEDGER_WINDOW_DAYS,
} from "./engine/ledger";
export type { CareLedger, CareLedgerEntry, CareLedgerRow } from "./engine/ledger";
export { buildCareSnoozes, isSnoozeActive, NO_SNOOZES } from "./engine/snoozes";
export type { CareSnoozes, CareSnoozeEntry, CareSnoozeRow } from "./engine/snoozes";
export { buildCareDayPlan, carePlanKey } from "./engine/day-plan";
export type { CareDayPlan, CareDayPlanRow, CarePlanEntry } from "./engine/day-plan";

// Growth intent.
export {
  intentSchedule,
  intentInputOf,
  scheduleFor,
  effectiveIntent,
  scaleInterval,
  careIntervalDays,
  roundCareDays,
  DEFAULT_CARE_INTENT,
  POOR_HEALTH_VITALITY,
  FEED_MULTIPLIER,
  FEED_FLOOR_DAYS,
  FEED_CEILING_DAYS,
  PHOTO_MULTIPLIER,
  PHOTO_FLOOR_DAYS,
  PHOTO_CEILING_DAYS,
  WATER_PROMOTE_MAX_SHIFT_DAYS,
  WATER_PROMOTE_CYCLE_SHARE,
  WATER_DROUGHT_SOIL_MIN_PCT,
  WATER_DROUGHT_NEED,
  ROTATE_INTERVAL_DAYS,
  MIST_INTERVAL_DAYS,
  EXTRA_INTERVAL_DAYS,
} from "./engine/intent";
export type { IntentInput, IntentOverride, IntentSchedule } from "./engine/intent";
export { intentPreviewRows } from "./engine/intent-preview";
export type { IntentPreview, IntentPreviewRow, IntervalChange } from "./engine/intent-preview";

// Extras: rotating and misting.
export {
  careExtrasFor,
  extrasInputOf,
  careExtrasOf,
  careOptInsOf,
  NO_OPT_INS,
  ASSUMED_INDOOR_HUMIDITY,
} from "./engine/extras";
export type {
  CareExtras,
  CareOptIns,
  ExtraNeed,
  ExtrasInput,
  MistReason,
  RotateReason,
} from "./engine/extras";
export { humidityProfile, humidityBandRange } from "./engine/humidity";
export type { HumidityBand, HumidityProfile } from "./engine/humidity";

// Due dates, due flags and the task list.
export { effectiveDueFor, effectiveNext, extraNext } from "./engine/due-dates";
export type { CareDueDates } from "./engine/due-dates";
export {
  careDueFlags,
  isWateringDue,
  isFertilizingDue,
  isPhotoDue,
  isExtraCareDue,
} from "./engine/due-flags";
export type { CareDueFlags, WateringDueInput } from "./engine/due-flags";
export {
  deriveCareTasks,
  bucketFor,
  dueMeta,
  isStaleAfterLog,
  DEFAULT_CARE_WINDOW_DAYS,
} from "./engine/tasks";
export type { CareBucket, CarePlanKeys, CareTask } from "./engine/tasks";
export {
  bucketCareTasks,
  filterCareTasks,
  careTaskCaptureRoute,
  careDueTodayCount,
  trayCareDueCount,
} from "./engine/buckets";
export type {
  CareBuckets,
  CareDueCountInput,
  CareHorizon,
  CareTypeFilter,
  TrayCountState,
} from "./engine/buckets";
export { CARE_WORDS, type CareWords } from "./engine/words";

// A specimen page's care buttons.
export { deriveCareActions } from "./engine/care-actions";
export type { CareActionsView, CareEventLike, SmartScheduling } from "./engine/care-actions";

// Repotting, dormancy and feeding.
export { isRepottingDue, REPOT_LOG_GRACE_DAYS } from "./engine/repotting";
export {
  isDormantNow,
  currentSeason,
  dormancyResumeInfo,
  buildDormancyView,
  normalizeDormantSeasons,
  SEASONS,
} from "./engine/dormancy";
export type { DormancyResume, DormancyView, Season } from "./engine/dormancy";
export {
  recommendFeeding,
  feedingFor,
  feedingLogsWatering,
  FEEDING_METHODS,
  FEEDING_STRENGTHS,
} from "./engine/feeding";
export type {
  FeedingInput,
  FeedingMethod,
  FeedingReason,
  FeedingRecommendation,
  FeedingSource,
  FeedingStrength,
} from "./engine/feeding";

// Reading the engine's inputs, and the collection's tasks built from them.
export { useCareDayKey } from "./data/care-day-key";
export {
  useCareLedger,
  useCareSnoozes,
  useCareDayPlan,
  fetchCareLedger,
  fetchCareSnoozes,
  fetchCareDayPlan,
  careLedgerKey,
} from "./data/care-reads";
export { useCareSettings, type CareSettings } from "./data/care-settings";
export { useCareCollection, type CareCollection } from "./data/use-care-collection";

// Logging care, its undo and the care history.
export {
  toDbActionType,
  toNotificationType,
  toSnoozeAction,
  MODEL_INERT_ACTIONS,
  isDeletableCareLog,
} from "./data/care-log-names";
export { buildCareLogInserts } from "./data/care-log-inserts";
export type { CareLogVariables, CareLogInsert } from "./data/care-log-inserts";
export { useLogCare, LOG_CARE_MUTATION_KEY, type LoggedCare } from "./data/log-care";
export { useUndoCareLog, type UndoCareLogInput } from "./data/remove-care-logs";
export { useCareEvents, CARE_EVENTS_PAGE_SIZE, type CareEventsResult } from "./data/care-events";
export { isOptimisticCareEvent, type CareEvent } from "./data/care-event";

// Snoozes.
export {
  useSnoozeCare,
  useUnsnoozeCare,
  unsnoozePlan,
  SNOOZE_DAYS,
  type SnoozeCareInput,
  type UnsnoozeCareInput,
  type UnsnoozePlan,
} from "./data/snooze-care";

// Soil checks by hand.
export {
  useLogSoilReading,
  useSoilChecksThisCycle,
  soilPercentForLevel,
  soilCheckFootnote,
  SOIL_CHECK_LEVELS,
  MANUAL_MIN_POINTS,
  type SoilCheckLevel,
} from "./data/soil-checks";

// The logging dialogs, their shared texts and the notices' undo.
export { ConfirmHydrateDialog, type CareLogDialogProps } from "./logging/confirm-hydrate-dialog";
export { ConfirmNourishDialog } from "./logging/confirm-nourish-dialog";
export { ConfirmRepotDialog } from "./logging/confirm-repot-dialog";
export { LogPastCareSheet } from "./logging/log-past-care-sheet";
export { SoilCheckDialog } from "./logging/soil-check-dialog";
export { SnoozeTaskDialog } from "./logging/snooze-task-dialog";
export { DeleteCareLogDialog } from "./logging/delete-care-log-dialog";
export { useCareUndo } from "./logging/use-care-undo";
export { useLogExtraCare } from "./logging/use-log-extra-care";
export {
  SpecimenCareButtons,
  SoilCheckButton,
  LogPastCareButton,
  RemoveCareLogDialog,
} from "./logging/specimen-care-panel";
export {
  nourishLogVars,
  nourishToastMessage,
  extraLogVars,
  extraToastCopy,
  initialFeedingMethod,
  feedingRecommendationLabel,
  withPresentableNote,
  labelForAction,
  LOGGABLE_FEEDING_METHODS,
  type LoggableFeedingMethod,
} from "./logging/care-log-copy";
export { suggestedWateringMl, WATERING_AMOUNT_ML } from "./logging/watering-amount";
export { useCareLoggingWords } from "./logging/use-care-logging-words";
export { CARE_LOGGING_WORDS, type CareLoggingWords } from "./logging/care-logging-words";

// The "due today" figures: the navigation badge and the desktop tray.
export { useCareDueCount, useTrayCareDueCount } from "./badge/use-care-due-count";
export { DesktopTrayCounter } from "./badge/desktop-tray-counter";

// The care screen and the quick-water address.
export {
  NO_ROOM_KEY,
  ROOMS_OPEN_BY_DEFAULT,
  roomName,
  groupDueByRoom,
  quietRooms,
  isRoomOpen,
  runsByRoom,
  daysLate,
} from "./screens/rooms";
export type { DueRoom, DueRow, RoomOf, RoomRun, RoomToggles } from "./screens/rooms";
export {
  overdueBreakdown,
  countThisWeek,
  countDoneToday,
  careSubtitle,
  THIS_WEEK_DAYS,
} from "./screens/tiles";
export { dueDayLabel } from "./screens/due-day-label";
export { HYDRATE_INTENT_PARAM, waterShortcutOutcome } from "./screens/water-shortcut";
export type { WaterShortcutOutcome } from "./screens/water-shortcut";
export { useWaterShortcut } from "./screens/use-water-shortcut";
export { useCareTasks } from "./screens/use-care-tasks";
export { CareScreen } from "./screens/care-screen";
export { CareTaskList } from "./screens/care-task-list";
export { CareSheets } from "./screens/care-sheets";
export { CareMetricTiles } from "./screens/care-metric-tiles";
export { SpecimenHydrateIntent } from "./screens/specimen-hydrate-intent";
