import { useState } from "react";
import {
  useEditSpecimenMetadata,
  usePotSizes,
  type PotSize,
  type Specimen,
} from "@features/plants";
import { fillTemplate } from "@core/i18n/fill-template";
import { useLogCare } from "../data/log-care";
import { hydrateLogVars, hydrateNotice } from "./care-log-copy";
import { CareDialog, CareLogActions } from "./care-dialog";
import { plantNameOf } from "./plant-name";
import { Stepper } from "./amount-stepper";
import { useCareLoggingWords } from "./use-care-logging-words";
import { useLoggedNotice } from "./use-logged-notice";
import { stepWateringMl, suggestedWateringMl, WATERING_AMOUNT_ML } from "./watering-amount";

// Below this the pot's size is a guess worth confirming before a measured pour is suggested.
const POT_CONFIDENCE_FLOOR = 0.6;

export interface CareLogDialogProps {
  specimen: Specimen;
  /** The rounded interval of this care, for the notice; null when unknown. */
  intervalDays?: number | null;
  /** After the dialog has gone; `logged` says whether care was written. */
  onClosed(logged: boolean): void;
}

const potLabel = (pot: PotSize) =>
  [
    pot.diameterMaxCm !== null ? `⌀${Math.round(pot.diameterMaxCm)}cm` : null,
    pot.volumeL !== null ? `${pot.volumeL}L` : null,
  ]
    .filter(Boolean)
    .join(" ");

export function ConfirmHydrateDialog({
  specimen,
  intervalDays = null,
  onClosed,
}: CareLogDialogProps) {
  const words = useCareLoggingWords();
  const log = useLogCare();
  const editPot = useEditSpecimenMetadata();
  const pots = usePotSizes();
  const notice = useLoggedNotice();
  const name = plantNameOf(specimen);
  const [inGround, setInGround] = useState(specimen.is_in_ground === true);
  const [suggested, setSuggested] = useState(() =>
    suggestedWateringMl(specimen.pot_volume_l, specimen.water_need),
  );
  const [amount, setAmount] = useState(suggested);
  const [potConfirmed, setPotConfirmed] = useState(false);
  const [potError, setPotError] = useState(false);
  const [logged, setLogged] = useState(false);
  const unsure =
    !inGround &&
    !potConfirmed &&
    specimen.pot_confidence !== null &&
    specimen.pot_confidence < POT_CONFIDENCE_FLOOR;

  const savePot = (pot: PotSize) => {
    const before = { suggested, amount };
    const next = suggestedWateringMl(pot.volumeL, specimen.water_need);
    setPotError(false);
    setSuggested(next);
    setAmount(next);
    setPotConfirmed(true);
    editPot.mutate(
      {
        plantId: specimen.id,
        patch: { pot: { id: pot.id, diameterCm: pot.diameterMaxCm, volumeL: pot.volumeL } },
        recalibrate: false,
      },
      {
        onError: () => {
          setSuggested(before.suggested);
          setAmount(before.amount);
          setPotConfirmed(false);
          setPotError(true);
        },
      },
    );
  };

  const markInGround = () => {
    setPotError(false);
    setInGround(true);
    editPot.mutate(
      { plantId: specimen.id, patch: { inGround: true }, recalibrate: false },
      {
        onError: () => {
          setInGround(false);
          setPotError(true);
        },
      },
    );
  };

  return (
    <CareDialog
      title={fillTemplate(words.hydrate.title, { name })}
      busy={log.isPending}
      onClosed={() => onClosed(logged)}
    >
      {(close) => {
        const confirm = () =>
          log.mutate(
            hydrateLogVars(specimen.id, inGround ? null : amount, inGround ? null : suggested),
            {
              onSuccess: (result) => {
                setLogged(true);
                notice(
                  hydrateNotice(name, inGround ? null : amount, intervalDays, words.hydrate),
                  result,
                );
                close();
              },
            },
          );
        return (
          <>
            {inGround ? (
              <>
                <p>{words.hydrate.inGroundBody}</p>
                <p className="care-dialog__hint">{words.hydrate.inGroundGuidance}</p>
              </>
            ) : (
              <Stepper
                label={words.hydrate.amount}
                value={`${amount} ml`}
                lessLabel={words.hydrate.less}
                moreLabel={words.hydrate.more}
                canLess={amount > WATERING_AMOUNT_ML.min}
                canMore={amount < WATERING_AMOUNT_ML.max}
                onStep={(direction) => setAmount((current) => stepWateringMl(current, direction))}
              />
            )}
            {unsure && (
              <div className="care-dialog__field">
                <label>
                  {words.hydrate.unsurePot}
                  <select
                    value=""
                    onChange={(event) => {
                      const pot = pots.data?.find((each) => each.id === event.target.value);
                      if (pot) savePot(pot);
                    }}
                  >
                    <option value="">{words.hydrate.potPicker}</option>
                    {(pots.data ?? []).map((pot) => (
                      <option key={pot.id} value={pot.id}>
                        {potLabel(pot)}
                      </option>
                    ))}
                  </select>
                </label>
                <button type="button" className="button button--quiet" onClick={markInGround}>
                  {words.hydrate.inGroundLink}
                </button>
              </div>
            )}
            {potError && (
              <p role="alert" className="care-dialog__error">
                {words.hydrate.potSaveFailed}
              </p>
            )}
            <CareLogActions
              failed={log.isError}
              busy={log.isPending}
              confirmLabel={
                inGround
                  ? words.hydrate.confirmInGround
                  : fillTemplate(words.hydrate.confirm, { volume: amount })
              }
              onCancel={close}
              onConfirm={confirm}
            />
          </>
        );
      }}
    </CareDialog>
  );
}
