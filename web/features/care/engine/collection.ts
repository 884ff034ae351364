// The collection as the task rules read it, laid out once per list of specimens: what each rule
// reads of a specimen sits in one record, the records side by side, so a pass over thousands of
// plants walks memory in order instead of chasing each specimen's documents and side tables. The
// badge, the tray, the care screen and the brief all pass the same list (the query cache hands out
// the same array until the collection changes), so the layout is made once and read many times;
// the ledger's times are laid out the same way, once per ledger and list.
import type { Specimen } from "@features/plants";
import { SNOOZE_ACTION } from "./actions";
import { carePlanKey } from "./day-plan";
import { careExtrasOf, type CareExtras } from "./extras";
import type { IntentSchedule } from "./intent";
import type { CareLedger } from "./ledger";
import { entryTimesOf, specimenTimesOf, type EntryTimes, type SpecimenTimes } from "./prepared";
import type { TaskNames } from "./tasks";

export const SCHEDULED = ["watering", "fertilizing", "photo"] as const;
export type Scheduled = (typeof SCHEDULED)[number];

const BOTH_EXTRAS = { rotate: true, mist: true } as const;

export interface PreparedSpecimen extends SpecimenTimes {
  specimen: Specimen;
  id: string;
  /** What the watering rule reads besides dates (the model's status words). */
  health_status: Specimen["health_status"];
  moisture_status: Specimen["moisture_status"];
  /** The extras the plant needs when the user has opted into both. */
  extras: CareExtras;
  /** Its keys in today's plan. */
  planKeys: Readonly<Record<Scheduled, string>>;
  /** The schedule last asked for, and the `scheduleKeyOf` it was asked for. */
  schedule: IntentSchedule | null;
  scheduleKey: string;
  /** The rows' names and texts, kept by the task list. */
  names: TaskNames | null;
}

const collections = new WeakMap<readonly Specimen[], readonly PreparedSpecimen[]>();
// A refetch that changed one plant hands out a new list holding the other plants' same objects.
const records = new WeakMap<Specimen, PreparedSpecimen>();

function prepare(specimen: Specimen): PreparedSpecimen {
  let record = records.get(specimen);
  if (!record) {
    record = recordOf(specimen);
    records.set(specimen, record);
  }
  return record;
}

function recordOf(specimen: Specimen): PreparedSpecimen {
  return {
    ...specimenTimesOf(specimen),
    specimen,
    id: specimen.id,
    health_status: specimen.health_status,
    moisture_status: specimen.moisture_status,
    extras: careExtrasOf(specimen, BOTH_EXTRAS),
    planKeys: {
      watering: carePlanKey(specimen.id, SNOOZE_ACTION.watering),
      fertilizing: carePlanKey(specimen.id, SNOOZE_ACTION.fertilizing),
      photo: carePlanKey(specimen.id, SNOOZE_ACTION.photo),
    },
    schedule: null,
    scheduleKey: "",
    names: null,
  };
}

export function preparedCollection(specimens: readonly Specimen[]): readonly PreparedSpecimen[] {
  let prepared = collections.get(specimens);
  if (!prepared) {
    prepared = specimens.map(prepare);
    collections.set(specimens, prepared);
  }
  return prepared;
}

const ledgerLayouts = new WeakMap<
  CareLedger,
  WeakMap<readonly PreparedSpecimen[], readonly EntryTimes[]>
>();

/** Each specimen's latest logged times, in the collection's order. */
export function ledgerTimesFor(
  ledger: CareLedger,
  collection: readonly PreparedSpecimen[],
): readonly EntryTimes[] {
  let byCollection = ledgerLayouts.get(ledger);
  if (!byCollection) {
    byCollection = new WeakMap();
    ledgerLayouts.set(ledger, byCollection);
  }
  let times = byCollection.get(collection);
  if (!times) {
    times = collection.map((prepared) => entryTimesOf(ledger.get(prepared.id)));
    byCollection.set(collection, times);
  }
  return times;
}
