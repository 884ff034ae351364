import type { PotSize, SoilType } from "../../model/catalogue";
import { ChipGroup } from "./chip-group";
import { potLabel } from "./edit-choices";

const NONE = "none";

interface SubstrateFieldsProps {
  pots: readonly PotSize[];
  soils: readonly SoilType[];
  potId: string | null;
  soilId: string | null;
  inGround: boolean;
  labels: { pot: string; noPot: string; soil: string; noSoil: string; inGround: string };
  onChange(change: { potId?: string | null; soilId?: string | null; inGround?: boolean }): void;
  /** Shown under the in-ground switch while it is on. */
  inGroundNote?: string | null;
}

/** Pot, soil and the in-ground switch, as the edit dialog and the intake sheet both ask them. */
export function SubstrateFields({
  pots,
  soils,
  potId,
  soilId,
  inGround,
  labels,
  onChange,
  inGroundNote,
}: SubstrateFieldsProps) {
  return (
    <>
      <label className="switch-row">
        <input
          type="checkbox"
          role="switch"
          className="switch"
          checked={inGround}
          onChange={(event) => onChange({ inGround: event.target.checked })}
        />
        <span>{labels.inGround}</span>
      </label>
      {inGround && inGroundNote && <p className="specimen-dialog__note">{inGroundNote}</p>}
      {!inGround && (
        <ChipGroup
          legend={labels.pot}
          chips={[
            ...pots.map((pot) => ({ id: pot.id, label: potLabel(pot) })),
            { id: NONE, label: labels.noPot },
          ]}
          chosen={potId ?? NONE}
          onChoose={(id) => onChange({ potId: id === NONE ? null : id })}
        />
      )}
      <ChipGroup
        legend={labels.soil}
        chips={[
          ...soils.map((soil) => ({ id: soil.id, label: soil.name })),
          { id: NONE, label: labels.noSoil },
        ]}
        chosen={soilId ?? NONE}
        onChoose={(id) => onChange({ soilId: id === NONE ? null : id })}
      />
    </>
  );
}
