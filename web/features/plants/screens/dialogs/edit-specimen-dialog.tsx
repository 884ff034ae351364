import { useId, useMemo, useState } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useEditSpecimenMetadata } from "../../data/edit-metadata";
import type { Specimen } from "../../model/specimen";
import { useSpecimensText } from "../use-specimens-text";
import { ChipGroup } from "./chip-group";
import {
  chipValue,
  chosenChip,
  HUMIDITY_CHOICES,
  humidityChoiceOf,
  LIGHT_CHOICES,
  lightChoiceOf,
  nameSuggestions,
  readsIndoor,
  textChips,
} from "./edit-choices";
import {
  editDraftChanged,
  editDraftProblems,
  editPatch,
  initialEditDraft,
  type EditDraft,
} from "./edit-form";
import { ModalDialog } from "./modal-dialog";
import { SubstrateFields } from "./substrate-fields";
import { TextField } from "./text-field";
import { useCatalogues } from "./use-catalogues";
import { useClosing } from "./use-closing";

interface EditSpecimenDialogProps {
  specimen: Specimen;
  onClosed(): void;
}

/** The record's names, place, light, humidity and substrate, saved as one edit. */
export function EditSpecimenDialog({ specimen, onClosed }: EditSpecimenDialogProps) {
  const { text } = useSpecimensText();
  const toast = useOutcomeToast();
  const titleId = useId();
  const zoneListId = useId();
  const catalogues = useCatalogues();
  const save = useEditSpecimenMetadata();
  const dialog = useClosing<never>(onClosed);
  const [askingToDiscard, setAskingToDiscard] = useState(false);
  // The user's changes over the record as it stands, so that catalogues arriving late, or a
  // refreshed record, never overwrite what was typed.
  const [changes, setChanges] = useState<Partial<EditDraft>>({});
  const initial = useMemo(
    () => initialEditDraft(specimen, catalogues.soils),
    [specimen, catalogues.soils],
  );
  const draft: EditDraft = { ...initial, ...changes };
  const problems = editDraftProblems(draft);
  const change = (next: Partial<EditDraft>) => setChanges((current) => ({ ...current, ...next }));

  function dismiss() {
    if (save.isPending) return;
    if (editDraftChanged(draft, initial)) setAskingToDiscard(true);
    else dialog.close();
  }

  function submit() {
    if (problems.length > 0 || save.isPending) return;
    save.mutate(
      { plantId: specimen.id, patch: editPatch(draft, initial, catalogues) },
      {
        onSuccess: () => {
          toast.show({
            tone: "success",
            title: text("edit.savedTitle"),
            message: text("edit.savedBody"),
          });
          dialog.close();
        },
        onError: () => toast.show({ tone: "destructive", title: text("edit.failed") }),
      },
    );
  }

  const light = specimen.light_requirement;
  const humidity = specimen.humidity_preference;
  const names = nameSuggestions(initial.name, specimen.suggested_names);
  const outdoorNote =
    draft.inGround && readsIndoor(draft.location, catalogues.zones, specimen.dna)
      ? text("edit.outdoorNote")
      : null;

  return (
    <ModalDialog
      labelledBy={titleId}
      closing={dialog.closing}
      onCancel={askingToDiscard ? () => setAskingToDiscard(false) : dismiss}
      onClosed={dialog.closed}
      className="specimen-dialog--form"
    >
      {askingToDiscard ? (
        <div className="specimen-dialog__body">
          <h2 id={titleId}>{text("edit.discardTitle")}</h2>
          <p>{text("edit.discardBody")}</p>
          <div className="specimen-dialog__actions">
            <button
              type="button"
              className="button"
              onClick={() => setAskingToDiscard(false)}
              autoFocus
            >
              {text("edit.keepEditing")}
            </button>
            <button
              type="button"
              className="button button--destructive"
              onClick={() => dialog.close()}
            >
              {text("edit.discard")}
            </button>
          </div>
        </div>
      ) : (
        <form
          className="specimen-dialog__body"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
        >
          <h2 id={titleId}>{text("edit.title")}</h2>
          <TextField
            label={text("edit.name")}
            value={draft.name}
            onValue={(name) => change({ name })}
            error={problems.includes("nameRequired") ? text("edit.nameRequired") : null}
          />
          {names.length > 0 && (
            <ChipGroup
              legend={text("edit.suggestedNames")}
              chips={names.map((name) => ({ id: name, label: name }))}
              chosen={names.find((name) => name === draft.name.trim()) ?? null}
              onChoose={(name) => change({ name })}
            />
          )}
          <TextField
            label={text("edit.species")}
            value={draft.species}
            onValue={(species) => change({ species })}
            error={problems.includes("speciesRequired") ? text("edit.speciesRequired") : null}
          />
          <TextField
            label={text("edit.location")}
            hint={text("edit.locationHint")}
            value={draft.location}
            onValue={(location) => change({ location })}
            list={zoneListId}
          />
          <datalist id={zoneListId}>
            {catalogues.zones.map((zone) => (
              <option key={zone.id} value={zone.name} />
            ))}
          </datalist>
          <ChipGroup
            legend={text("edit.light")}
            chips={textChips(
              LIGHT_CHOICES,
              (choice) => text(`edit.lightChoices.${choice}`),
              light,
              lightChoiceOf,
            )}
            chosen={chosenChip(draft.light, light, lightChoiceOf)}
            onChoose={(id) =>
              change({
                light: chipValue(
                  { id, label: text(`edit.lightChoices.${id}`) },
                  light,
                  lightChoiceOf,
                ),
              })
            }
          />
          <ChipGroup
            legend={text("edit.humidity")}
            chips={textChips(
              HUMIDITY_CHOICES,
              (choice) => text(`edit.humidityChoices.${choice}`),
              humidity,
              humidityChoiceOf,
            )}
            chosen={chosenChip(draft.humidity, humidity, humidityChoiceOf)}
            onChoose={(id) =>
              change({
                humidity: chipValue(
                  { id, label: text(`edit.humidityChoices.${id}`) },
                  humidity,
                  humidityChoiceOf,
                ),
              })
            }
          />
          <SubstrateFields
            pots={catalogues.pots}
            soils={catalogues.soils}
            potId={draft.potId}
            soilId={draft.soilId}
            inGround={draft.inGround}
            labels={{
              pot: text("edit.pot"),
              noPot: text("edit.noPot"),
              soil: text("edit.soil"),
              noSoil: text("edit.noSoil"),
              inGround: text("edit.inGround"),
            }}
            inGroundNote={outdoorNote}
            onChange={change}
          />
          <div className="specimen-dialog__actions">
            <button type="button" className="button" disabled={save.isPending} onClick={dismiss}>
              {text("edit.cancel")}
            </button>
            <button
              type="submit"
              className="button button--primary"
              disabled={problems.length > 0 || save.isPending}
            >
              {save.isPending ? text("edit.saving") : text("edit.save")}
            </button>
          </div>
        </form>
      )}
    </ModalDialog>
  );
}
