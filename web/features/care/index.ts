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
