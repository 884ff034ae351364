import { useId, useState } from "react";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { fillTemplate } from "@core/i18n/fill-template";
import {
  SOIL_CHECK_LEVELS,
  soilCheckFootnote,
  soilPercentForLevel,
  useLogSoilReading,
  useSoilChecksThisCycle,
  type SoilCheckLevel,
} from "../data/soil-checks";
import { CareDialog } from "./care-dialog";
import type { CareLoggingWords } from "./care-logging-words";
import { useCareLoggingWords } from "./use-care-logging-words";

interface SoilCheckDialogProps {
  specimenId: string;
  /** The specimen's schedule already comes from a sensor. */
  measured?: boolean;
  onClosed(saved: boolean): void;
}

function footnoteText(count: number | null, measured: boolean, words: CareLoggingWords["soil"]) {
  const footnote = soilCheckFootnote(count, measured);
  if (footnote.kind === "measured") return words.measured;
  if (footnote.kind === "remaining") return fillTemplate(words.remaining, { n: footnote.n });
  return words.explanation;
}

/** A finger test of the soil, saved as a reading the model can learn the pot from. */
export function SoilCheckDialog({ specimenId, measured = false, onClosed }: SoilCheckDialogProps) {
  const words = useCareLoggingWords();
  const save = useLogSoilReading();
  const checks = useSoilChecksThisCycle(specimenId, !measured);
  const toast = useOutcomeToast();
  const name = useId();
  const [level, setLevel] = useState<SoilCheckLevel | null>(null);
  const [saved, setSaved] = useState(false);
  const soil = words.soil;

  return (
    <CareDialog title={soil.title} busy={save.isPending} onClosed={() => onClosed(saved)}>
      {(close) => (
        <>
          <p className="care-dialog__hint">{soil.subtitle}</p>
          <fieldset className="care-levels" disabled={save.isPending}>
            <legend className="visually-hidden">{soil.title}</legend>
            {SOIL_CHECK_LEVELS.map(({ key }) => (
              <label key={key} className="care-levels__level chip">
                <input
                  type="radio"
                  name={name}
                  value={key}
                  checked={level === key}
                  onChange={() => setLevel(key)}
                />
                <span>
                  <strong>{soil.levels[key]}</strong> <span>{soil.levelHints[key]}</span>
                </span>
              </label>
            ))}
          </fieldset>
          <p className="care-dialog__hint">{footnoteText(checks.data ?? null, measured, soil)}</p>
          {save.isError && (
            <p role="alert" className="care-dialog__error">
              {soil.failed}
            </p>
          )}
          <div className="specimen-dialog__actions">
            <button type="button" className="button" onClick={close} disabled={save.isPending}>
              {soil.notNow}
            </button>
            <button
              type="button"
              className="button button--primary"
              disabled={level === null || save.isPending}
              onClick={() =>
                level &&
                save.mutate(
                  { specimenId, soilMoisture: soilPercentForLevel(level) },
                  {
                    onSuccess: () => {
                      setSaved(true);
                      toast.show({ tone: "success", title: soil.saved });
                      close();
                    },
                  },
                )
              }
            >
              {soil.save}
            </button>
          </div>
        </>
      )}
    </CareDialog>
  );
}
