import { describe, expect, it } from "vitest";
import {
  deriveCareActions,
  NO_OPT_INS,
  type CareEventLike,
  type SmartScheduling,
} from "@features/care";
import type { Specimen } from "@features/plants";
import { ms, plusDays, specimen, timeZoneForFile } from "./fixtures";

timeZoneForFile("Australia/Sydney");

const NOW = "2026-06-10T10:00:00+10:00";
const NEXT_MIDNIGHT = "2026-06-10T14:00:00.000Z";
const SMART_ON: SmartScheduling = {
  watering: true,
  fertilizing: true,
  photos: true,
  rotate: true,
  mist: true,
};
const MAINTAIN = { intent: "maintain", hemisphere: "southern" } as const;

interface Run {
  plant?: Specimen;
  events?: CareEventLike[];
  smart?: SmartScheduling;
  planKeys?: ReadonlySet<string> | null;
  snooze?: Record<string, string>;
  ledger?: Record<string, string>;
}

const dueEverything = specimen({
  shadow: {
    next_care_events: {
      watering: plusDays(NOW, -1),
      fertilizing: plusDays(NOW, -1),
      photo: plusDays(NOW, -1),
    },
  },
});

const actionsOf = ({
  plant = dueEverything,
  events = [],
  smart = SMART_ON,
  planKeys = null,
  snooze,
  ledger,
}: Run = {}) =>
  deriveCareActions(
    plant,
    plant.shadow_state,
    events,
    smart,
    ledger,
    MAINTAIN,
    snooze,
    planKeys,
    NO_OPT_INS,
    ms(NOW),
  );

describe("deriveCareActions", () => {
  it("shows the buttons of due care under smart scheduling", () => {
    const view = actionsOf();
    expect(view.due).toEqual({
      watering: true,
      fertilizing: true,
      photo: true,
      rotate: false,
      mist: false,
    });
    expect(view.show).toEqual({
      watering: true,
      fertilizing: true,
      photo: true,
      rotate: false,
      mist: false,
    });
    expect(view.heldUntil).toEqual({ watering: null, fertilizing: null, photo: null });
  });

  it("care the plan holds back is not due, and held until the next local midnight", () => {
    const view = actionsOf({ planKeys: new Set(["p1:photo"]) });
    expect(view.due).toMatchObject({ watering: false, fertilizing: false, photo: true });
    expect(view.heldUntil).toEqual({
      watering: NEXT_MIDNIGHT,
      fertilizing: NEXT_MIDNIGHT,
      photo: null,
    });
  });

  it("judges logged today from the specimen's own care events", () => {
    const events = [
      { action_type: "water", created_at: "2026-06-10T08:00:00+10:00" },
      { action_type: "fertilize", created_at: "2026-06-09T20:00:00+10:00" },
    ];
    const view = actionsOf({ events });
    expect(view.wateredToday).toBe(true);
    expect(view.due.watering).toBe(false);
    expect(view.due.fertilizing).toBe(true);
  });

  it("fills a key the ledger lacks from the newest care event", () => {
    const plant = specimen({
      dna: { baseline: { fertilizing_interval_days: 14 } },
      shadow: { next_care_events: { fertilizing: plusDays(NOW, -1) } },
    });
    const events = [
      { action_type: "fertilize", created_at: plusDays(NOW, -2) },
      { action_type: "fertilize", created_at: plusDays(NOW, -30) },
    ];
    expect(actionsOf({ plant, events }).dueDates.fertilizing).toBe(plusDays(NOW, 12));
    const ledger = { fertilize: plusDays(NOW, -20) };
    expect(actionsOf({ plant, events, ledger }).dueDates.fertilizing).toBe(plusDays(NOW, -6));
  });

  it("snoozes block feeding and photos as well as watering", () => {
    const until = plusDays(NOW, 1);
    const view = actionsOf({ snooze: { water: until, fertilizer: until, photo: until } });
    expect(view.due).toMatchObject({ watering: false, fertilizing: false, photo: false });
  });

  it("without smart scheduling the care buttons always show", () => {
    const idle = specimen();
    const off = { ...SMART_ON, watering: false, fertilizing: false, photos: false };
    expect(actionsOf({ plant: idle, smart: off }).show).toMatchObject({
      watering: true,
      fertilizing: true,
      photo: true,
    });
    expect(actionsOf({ plant: idle }).show).toMatchObject({
      watering: false,
      fertilizing: false,
      photo: false,
    });
  });

  it("reads thirst from the shadow document it is given", () => {
    const plant = specimen();
    const view = deriveCareActions(
      plant,
      { status: "thirsty" },
      [],
      SMART_ON,
      undefined,
      MAINTAIN,
      undefined,
      null,
      NO_OPT_INS,
      ms(NOW),
    );
    expect(view.due.watering).toBe(true);
  });
});
