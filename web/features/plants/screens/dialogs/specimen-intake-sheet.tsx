import { useId, useMemo, useState } from "react";
import { useEditSpecimenMetadata } from "../../data/edit-metadata";
import type { Specimen } from "../../model/specimen";
import { useSpecimensText } from "../use-specimens-text";
import { ChipGroup } from "./chip-group";
import {
  initialIntakeDraft,
  intakeSave,
  OWNED_DAYS,
  WATERED_DAYS_AGO,
  type IntakeDraft,
  type OwnedChoice,
  type WateredChoice,
} from "./intake-form";
import { ModalDialog } from "./modal-dialog";
import { SubstrateFields } from "./substrate-fields";
import { useCatalogues } from "./use-catalogues";
import { useClosing } from "./use-closing";

export interface IntakeOutcome {
  saved: boolean;
  /**
   * When the user said when they last watered it: the caller logs that watering, backdated by
   * this many days, and the log asks the model to re-run (the save itself did not).
   */
  wateredDaysAgo: number | null;
}

interface SpecimenIntakeSheetProps {
  specimen: Specimen;
  onClosed(outcome: IntakeOutcome): void;
}

const WATERED = Object.keys(WATERED_DAYS_AGO) as WateredChoice[];
const OWNED = Object.keys(OWNED_DAYS) as OwnedChoice[];
const SKIPPED: IntakeOutcome = { saved: false, wateredDaysAgo: null };

/** The few questions asked of a newly identified plant before its page opens. */
export function SpecimenIntakeSheet({ specimen, onClosed }: SpecimenIntakeSheetProps) {
  const { text } = useSpecimensText();
  const titleId = useId();
  const catalogues = useCatalogues();
  const save = useEditSpecimenMetadata();
  const dialog = useClosing<IntakeOutcome>((outcome) => onClosed(outcome ?? SKIPPED));
  const [changes, setChanges] = useState<Partial<IntakeDraft>>({});
  const initial = useMemo(
    () => initialIntakeDraft(specimen, catalogues.soils),
    [specimen, catalogues.soils],
  );
  const draft: IntakeDraft = { ...initial, ...changes };
  const change = (next: Partial<IntakeDraft>) => setChanges((current) => ({ ...current, ...next }));
  const name = specimen.name ?? specimen.species ?? "";

  function skip() {
    if (!save.isPending) dialog.close(SKIPPED);
  }

  function submit() {
    if (save.isPending) return;
    const { patch, recalibrate, wateredDaysAgo } = intakeSave(draft, initial, catalogues);
    save.mutate(
      { plantId: specimen.id, patch, recalibrate },
      { onSuccess: () => dialog.close({ saved: true, wateredDaysAgo }) },
    );
  }

  return (
    <ModalDialog
      labelledBy={titleId}
      closing={dialog.closing}
      onCancel={skip}
      onClosed={dialog.closed}
      className="specimen-dialog--form"
    >
      <form
        className="specimen-dialog__body"
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          submit();
        }}
      >
        <h2 id={titleId}>{text("intake.title", { name })}</h2>
        <p>{text("intake.body")}</p>
        <SubstrateFields
          pots={catalogues.pots}
          soils={catalogues.soils}
          potId={draft.potId}
          soilId={draft.soilId}
          inGround={draft.inGround}
          labels={{
            pot: text("intake.pot"),
            noPot: text("intake.noPot"),
            soil: text("intake.soil"),
            noSoil: text("intake.noSoil"),
            inGround: text("intake.inGround"),
          }}
          onChange={change}
        />
        <ChipGroup
          legend={text("intake.watered")}
          chips={WATERED.map((id) => ({ id, label: text(`intake.wateredChoices.${id}`) }))}
          chosen={draft.watered}
          onChoose={(id) => change({ watered: id as WateredChoice })}
        />
        <ChipGroup
          legend={text("intake.owned")}
          chips={OWNED.map((id) => ({ id, label: text(`intake.ownedChoices.${id}`) }))}
          chosen={draft.owned}
          onChoose={(id) => change({ owned: id as OwnedChoice })}
        />
        {save.isError && (
          <p className="form-error" role="alert">
            {text("intake.failed")}
          </p>
        )}
        <div className="specimen-dialog__actions">
          <button type="button" className="button" disabled={save.isPending} onClick={skip}>
            {text("intake.skip")}
          </button>
          <button type="submit" className="button button--primary" disabled={save.isPending}>
            {save.isPending ? text("intake.saving") : text("intake.save")}
          </button>
        </div>
      </form>
    </ModalDialog>
  );
}
