// What the task rules read of a specimen and of its ledger entry, as instants (NaN for none or
// unreadable). A projected specimen and a built ledger entry never change, and the collection is
// derived again and again (the badge, the tray, the care screen and the brief each derive, and
// again whenever the day or a log changes), so each is read once.
import type { Specimen } from "@features/plants";
import { instantOf } from "./dates";
import type { CareLedgerEntry } from "./ledger";

export interface SpecimenTimes {
  nextWatering: number;
  nextFertilizing: number;
  fertilizePausedUntil: number;
  nextPhoto: number;
  lastWatered: number;
  lastFertilized: number;
}

/** The ledger's latest times; undefined where the ledger holds none of that care. */
export interface EntryTimes {
  water: number | undefined;
  fertilize: number | undefined;
  photo: number | undefined;
  rotate: number | undefined;
  mist: number | undefined;
}

const timesBySpecimen = new WeakMap<Specimen, SpecimenTimes>();
const timesByEntry = new WeakMap<CareLedgerEntry, EntryTimes>();

export function specimenTimesOf(specimen: Specimen): SpecimenTimes {
  let times = timesBySpecimen.get(specimen);
  if (!times) {
    times = {
      nextWatering: instantOf(specimen.next_watering),
      nextFertilizing: instantOf(specimen.next_fertilizing),
      fertilizePausedUntil: instantOf(specimen.fertilize_paused_until),
      nextPhoto: instantOf(specimen.next_photo_reminder),
      lastWatered: instantOf(specimen.last_watered),
      lastFertilized: instantOf(specimen.last_fertilized),
    };
    timesBySpecimen.set(specimen, times);
  }
  return times;
}

const NO_ENTRY: EntryTimes = {
  water: undefined,
  fertilize: undefined,
  photo: undefined,
  rotate: undefined,
  mist: undefined,
};

const timeIn = (iso: string | undefined): number | undefined =>
  iso === undefined ? undefined : instantOf(iso);

export function entryTimesOf(entry: CareLedgerEntry | undefined): EntryTimes {
  if (entry === undefined) return NO_ENTRY;
  let times = timesByEntry.get(entry);
  if (!times) {
    times = {
      water: timeIn(entry.water),
      fertilize: timeIn(entry.fertilize),
      photo: timeIn(entry.photo),
      rotate: timeIn(entry.rotate),
      mist: timeIn(entry.mist),
    };
    timesByEntry.set(entry, times);
  }
  return times;
}
