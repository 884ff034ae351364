// The care actions and the names each store gives them. The engine speaks `watering` and
// `fertilizing`; the care log and the ledger say `water` and `fertilize`; snoozes and the day plan
// say `water` and `fertilizer`. The mapping is fixed here so no caller spells it again.

export const CARE_ACTIONS = ["watering", "fertilizing", "photo", "rotate", "mist"] as const;
export type CareAction = (typeof CARE_ACTIONS)[number];

export const EXTRA_CARE_ACTIONS = ["rotate", "mist"] as const;
export type ExtraCareAction = (typeof EXTRA_CARE_ACTIONS)[number];

/** The actions the backend's model schedules, which snoozes and the day plan speak of. */
export type ScheduledCareAction = Exclude<CareAction, ExtraCareAction>;

/** Care-log `action_type`s the ledger keeps: the care actions plus diagnoses and repots. */
export const LEDGER_KEYS = [
  "water",
  "fertilize",
  "photo",
  "rotate",
  "mist",
  "diagnostic",
  "repot",
] as const;
export type LedgerKey = (typeof LEDGER_KEYS)[number];

export type SnoozeAction = "water" | "fertilizer" | "photo";

export const LEDGER_KEY: Readonly<Record<CareAction, LedgerKey>> = {
  watering: "water",
  fertilizing: "fertilize",
  photo: "photo",
  rotate: "rotate",
  mist: "mist",
};

/** The snooze `action` and the day plan's `out_action` of each scheduled care. */
export const SNOOZE_ACTION: Readonly<Record<ScheduledCareAction, SnoozeAction>> = {
  watering: "water",
  fertilizing: "fertilizer",
  photo: "photo",
};

export const isExtraCareAction = (action: CareAction): action is ExtraCareAction =>
  action === "rotate" || action === "mist";
