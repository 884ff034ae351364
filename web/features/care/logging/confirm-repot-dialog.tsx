import { useState } from "react";
import {
  useEditSpecimenMetadata,
  usePotSizes,
  useSoilTypes,
  type PotSize,
  type SpecimenMetadataPatch,
} from "@features/plants";
import { fillTemplate } from "@core/i18n/fill-template";
import { useLogCare } from "../data/log-care";
import { repotNote } from "./care-log-copy";
import { CareDialog, CareLogActions } from "./care-dialog";
import type { CareLogDialogProps } from "./confirm-hydrate-dialog";
import { plantNameOf } from "./plant-name";
import { useCareLoggingWords } from "./use-care-logging-words";
import { useLoggedNotice } from "./use-logged-notice";

const potLabel = (pot: PotSize) =>
  [
    pot.diameterMaxCm !== null ? `⌀${Math.round(pot.diameterMaxCm)}cm` : null,
    pot.volumeL !== null ? `${pot.volumeL}L` : null,
  ]
    .filter(Boolean)
    .join(" ");

/** A repot: the new substrate is saved first, then the repot is logged against it. */
export function ConfirmRepotDialog({ specimen, onClosed }: CareLogDialogProps) {
  const words = useCareLoggingWords();
  const pots = usePotSizes();
  const soils = useSoilTypes();
  const edit = useEditSpecimenMetadata();
  const log = useLogCare();
  const notice = useLoggedNotice();
  const name = plantNameOf(specimen);
  const [potId, setPotId] = useState(specimen.pot_size_id ?? "");
  const [soilId, setSoilId] = useState(specimen.soil_type_id ?? "");
  const [inGround, setInGround] = useState(specimen.is_in_ground === true);
  const [logged, setLogged] = useState(false);
  const repot = words.repot;
  const busy = edit.isPending || log.isPending;

  return (
    <CareDialog
      title={fillTemplate(repot.title, { name })}
      busy={busy}
      onClosed={() => onClosed(logged)}
    >
      {(close) => {
        const confirm = () => {
          const pot = pots.data?.find((each) => each.id === potId) ?? null;
          const soil = soils.data?.find((each) => each.id === soilId) ?? null;
          const patch: SpecimenMetadataPatch = inGround ? { inGround: true } : {};
          if (!inGround && pot)
            patch.pot = { id: pot.id, diameterCm: pot.diameterMaxCm, volumeL: pot.volumeL };
          if (!inGround && soil) patch.soil = { id: soil.id, name: soil.name };
          const notes = repotNote(
            {
              inGround,
              pot: pot ? { diameterCm: pot.diameterMaxCm, volumeL: pot.volumeL } : null,
              soilName: soil?.name ?? null,
            },
            repot,
          );
          edit.mutate(
            { plantId: specimen.id, patch, recalibrate: false },
            {
              onSuccess: () =>
                log.mutate(
                  { plantId: specimen.id, actionType: "repot", notes, generated: true },
                  {
                    onSuccess: (result) => {
                      setLogged(true);
                      notice(
                        {
                          title: fillTemplate(repot.toastTitle, { name }),
                          message: repot.toastMessage,
                        },
                        result,
                      );
                      close();
                    },
                  },
                ),
            },
          );
        };
        return (
          <>
            <label className="care-dialog__field">
              {repot.pot}
              <select
                value={potId}
                disabled={inGround || busy}
                onChange={(event) => setPotId(event.target.value)}
              >
                <option value="">{repot.unchanged}</option>
                {(pots.data ?? []).map((pot) => (
                  <option key={pot.id} value={pot.id}>
                    {potLabel(pot)}
                  </option>
                ))}
              </select>
            </label>
            <label className="care-dialog__field">
              {repot.soil}
              <select
                value={soilId}
                disabled={inGround || busy}
                onChange={(event) => setSoilId(event.target.value)}
              >
                <option value="">{repot.unchanged}</option>
                {(soils.data ?? []).map((soil) => (
                  <option key={soil.id} value={soil.id}>
                    {soil.name}
                  </option>
                ))}
              </select>
            </label>
            <label className="care-levels__level">
              <input
                type="checkbox"
                role="switch"
                checked={inGround}
                disabled={busy}
                onChange={(event) => setInGround(event.target.checked)}
              />
              {repot.inGround}
            </label>
            {edit.isError && (
              <p role="alert" className="care-dialog__error">
                {repot.saveFailed}
              </p>
            )}
            <CareLogActions
              failed={log.isError}
              busy={busy}
              confirmLabel={repot.confirm}
              onCancel={close}
              onConfirm={confirm}
            />
          </>
        );
      }}
    </CareDialog>
  );
}
