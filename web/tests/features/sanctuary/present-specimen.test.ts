import { describe, expect, it } from "vitest";
import { SANCTUARY_LABELS as labels } from "@features/sanctuary/model/labels";
import { photoGradient } from "@features/sanctuary/model/photo-gradient";
import { presentSpecimen } from "@features/sanctuary/model/present-specimen";
import { dayAt, NOW, specimen } from "./fixtures";

const context = { resting: false, restingUntil: null, nowMs: NOW };

describe("the watered reading", () => {
  it.each([
    ["today, in the morning", dayAt(0, 7), "Today"],
    // Yesterday is written like the days before it.
    ["yesterday, late", dayAt(-1, 23), "1d ago"],
    ["three days ago", dayAt(-3), "3d ago"],
    ["never", null, "Never"],
    ["an unreadable time", "last Tuesday", "Never"],
  ])("%s reads %s", (_, wateredAt, value) => {
    const card = presentSpecimen(specimen(), labels, {}, {}, wateredAt, null, context).card;
    expect(card.readings.watered.value).toBe(value);
    expect(card.readings.watered.known).toBe(value !== "Never");
  });

  it.each([
    ["a due flag outranks a date three days out", dayAt(3), true, "due now"],
    ["a date today", dayAt(0, 20), false, "due today"],
    ["a date tomorrow", dayAt(1, 6), false, "due tomorrow"],
    ["a date three days out", dayAt(3), false, "next in 3d"],
    ["no date", null, false, "No schedule"],
  ])("%s: %s", (_, due, flag, note) => {
    const card = presentSpecimen(
      specimen({ shadow: { status: "thirsty" } }),
      labels,
      { watering: due },
      { watering: flag },
      dayAt(-2),
      null,
      context,
    ).card;
    expect(card.readings.watered.note).toBe(note);
    expect(card.readings.watered.due).toBe(flag);
  });

  it("without the engine's dates, a past model date counts as due", () => {
    const plant = specimen({
      shadow: { status: "healthy", next_care_events: { watering: dayAt(-1) } },
    });
    const card = presentSpecimen(plant, labels, undefined, undefined, null, null, context).card;
    expect(card.readings.watered.note).toBe("due now");
  });
});

describe("the subtitle", () => {
  it.each([
    [
      "a common name unlike the name",
      { commonName: "Swiss cheese plant" },
      "Swiss cheese plant",
      false,
    ],
    [
      "a common name equal to the name in another case",
      { commonName: "MONTY" },
      "Monstera deliciosa",
      true,
    ],
    ["no common name", {}, "Monstera deliciosa", true],
    ["nothing at all", { species: null }, "Species not set", false],
  ])("%s", (_, fixture, subtitle, italic) => {
    const card = presentSpecimen(specimen(fixture), labels, {}, {}, null, null, context).card;
    expect([card.subtitle, card.subtitleItalic]).toEqual([subtitle, italic]);
  });
});

describe("the spoken label", () => {
  it("says who it is and every reading", () => {
    const plant = specimen({
      shadow: {
        status: "healthy",
        virtual_moisture: 55,
        last_calibrated_at: new Date(NOW).toISOString(),
      },
    });
    const presented = presentSpecimen(
      plant,
      labels,
      { watering: dayAt(2) },
      { watering: false },
      dayAt(-1),
      { direction: "improving", delta: 3 },
      context,
    );
    expect(presented.card.a11y).toBe(
      "Monty, Thriving, Monstera deliciosa. Health 82 of 100, thriving. Up 3 over 7 days. " +
        "Moisture 55%, normal. Watered 1d ago, next in 2d.",
    );
  });

  it("says so when nothing is measured or scored", () => {
    const presented = presentSpecimen(
      specimen({ vitality: null, species: null, name: "Fern" }),
      labels,
      { watering: null },
      { watering: false },
      null,
      null,
      context,
    );
    expect(presented.card.a11y).toBe(
      "Fern, Thriving, Species not set. Health not scored yet, calibrating. " +
        "No moisture reading. Watered never, no schedule.",
    );
    expect(presented.card.readings.moisture).toEqual({
      value: "—",
      note: "No reading",
      measured: false,
      dry: false,
    });
  });
});

describe("findings", () => {
  it("a flag is the one finding, in its tone", () => {
    const health = presentSpecimen(
      specimen({ shadow: { status: "healthy", repotting_needed: true } }),
      labels,
      {},
      {},
      null,
      null,
      context,
    ).card.readings.health;
    expect([health.note, health.noteTone]).toEqual(["Repot", "warning"]);
    expect(health.spoken).toMatch(/ 1 finding: Repot\.$/);
  });

  it("marked regions count only with a label and a whole box", () => {
    const regions = [
      { label: "Leaf spot", bbox: [0, 0, 1, 1], severity: "moderate" },
      { label: "Scorch", bbox: [0, 0, 1], severity: "high" },
      { label: "  ", bbox: [0, 0, 1, 1], severity: "high" },
      { label: "Mites", bbox: [0, 0, 1, 1], severity: "high" },
    ];
    const health = presentSpecimen(
      specimen({ shadow: { status: "healthy", annotation_regions: regions } }),
      labels,
      {},
      {},
      null,
      null,
      context,
    ).card.readings.health;
    expect([health.note, health.noteTone]).toEqual(["Mites", "destructive"]);
    expect(health.spoken).toMatch(/ 2 findings, the worst: Mites\.$/);
  });
});

describe("the room and the photo", () => {
  it("a plant without a place is Unassigned", () => {
    expect(presentSpecimen(specimen(), labels, {}, {}, null, null, context).room).toBe(
      "Unassigned",
    );
    expect(
      presentSpecimen(specimen({ location: " Kitchen " }), labels, {}, {}, null, null, context)
        .room,
    ).toBe("Kitchen");
  });

  it.each([
    // 97 % 6 = 1; 31 × 97 + 98 = 3105, % 6 = 3.
    ["a", ["#2d1a0d", "#4a2818", "#6b3422"]],
    ["ab", ["#1a3a2a", "#2d5a3e", "#4a7e5c"]],
    // The hash wraps past 32 bits to -493883051; its absolute value picks.
    ["plant-7", ["#15301d", "#2b5239", "#3c6c4c"]],
    ["specimen-xyz", ["#1f4430", "#2d6045", "#3e7a5a"]],
  ])("the id %s picks its gradient", (id, colours) => {
    expect(photoGradient(id)).toEqual(colours);
  });
});

describe("next care", () => {
  it("lists watering, feeding and the photo with their days", () => {
    const presented = presentSpecimen(
      specimen(),
      labels,
      { watering: dayAt(0), fertilizing: dayAt(5), photo: null },
      { watering: true },
      null,
      null,
      context,
    );
    expect(presented.nextCare).toEqual([
      { action: "watering", relative: "today", due: true, spoken: "Hydrate today" },
      { action: "fertilizing", relative: "in 5d", due: false, spoken: "Nourish in 5d" },
      { action: "photo", relative: "—", due: false, spoken: "Progress photo" },
    ]);
  });
});
