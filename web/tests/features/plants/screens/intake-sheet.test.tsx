import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { projectSpecimen, SpecimenIntakeSheet, type IntakeOutcome } from "@features/plants";
import type { EditSpecimenMetadataInput } from "@features/plants";

// What the save is asked to do, and whether the backend takes it.
const backend = vi.hoisted(() => ({
  saves: [] as EditSpecimenMetadataInput[],
  refuses: false,
}));

vi.mock("@features/plants/data/edit-metadata", async () => {
  const { useState } = await import("react");
  return {
    useEditSpecimenMetadata: () => {
      const [isError, setError] = useState(false);
      return {
        isPending: false,
        isError,
        mutate: (input: EditSpecimenMetadataInput, callbacks: { onSuccess(): void }) => {
          backend.saves.push(input);
          if (backend.refuses) setError(true);
          else callbacks.onSuccess();
        },
      };
    },
  };
});
vi.mock("@features/plants/data/catalogues", () => ({
  usePotSizes: () => ({
    data: [{ id: "pot-1", volumeL: 1, diameterMinCm: 10, diameterMaxCm: 12 }],
  }),
  useSoilTypes: () => ({ data: [{ id: "soil-1", name: "Fast draining", description: null }] }),
}));
vi.mock("@features/places", () => ({ useLocations: () => ({ data: [] }) }));

// The browser's modal dialog, as far as the sheet relies on it.
beforeAll(() => {
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.open = true;
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.open = false;
    this.dispatchEvent(new Event("close"));
  };
});

afterEach(() => {
  cleanup();
  backend.saves = [];
  backend.refuses = false;
});

const FERN = projectSpecimen({ id: "s-1", user_id: "u-1", display_name: "Fern" });

function openSheet() {
  const closed = vi.fn<(outcome: IntakeOutcome) => void>();
  render(<SpecimenIntakeSheet specimen={FERN} onClosed={closed} />);
  return closed;
}

const choose = (name: string) => fireEvent.click(screen.getByRole("radio", { name }));

describe("the intake sheet", () => {
  it("saves the answers once, leaving the recalibration to the watering it hands back", async () => {
    const closed = openSheet();
    expect(screen.getByRole("heading", { name: "A few details for Fern" })).toBeTruthy();
    choose("⌀ 12 cm");
    choose("Fast draining");
    choose("Yesterday");
    choose("A few weeks");
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Save & continue" }));
    });
    expect(backend.saves).toHaveLength(1);
    expect(backend.saves[0]).toMatchObject({
      plantId: "s-1",
      recalibrate: false,
      patch: {
        pot: { id: "pot-1", diameterCm: 12, volumeL: 1 },
        soil: { id: "soil-1", name: "Fast draining" },
      },
    });
    expect(backend.saves[0]?.patch.acquiredAt).toMatch(/^\d{4}-\d\d-\d\dT/);
    expect(closed).toHaveBeenCalledWith({ saved: true, wateredDaysAgo: 1 });
  });

  it("closes without saving when skipped", () => {
    const closed = openSheet();
    fireEvent.click(screen.getByRole("button", { name: "Skip for now" }));
    expect(backend.saves).toEqual([]);
    expect(closed).toHaveBeenCalledWith({ saved: false, wateredDaysAgo: null });
  });

  it("stays open and says so when the save fails", async () => {
    backend.refuses = true;
    const closed = openSheet();
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Save & continue" }));
    });
    expect(screen.getByRole("alert").textContent).toBe(
      "Couldn't save these details. Check your connection and try again.",
    );
    expect(closed).not.toHaveBeenCalled();
  });
});
