import { GrowthCurves, SpecimenShadowSimulator, type DigitalShadow } from "@features/shadow";
import type { Specimen } from "../model/specimen";

/** The Shadow tab: the care-scenario simulator on the plant's modelled state, and its growth. */
export function SpecimenShadowTab({
  specimen,
  name,
  shadow,
  loading,
  failed,
  lastWateredAt,
  onHydrate,
}: {
  specimen: Specimen;
  name: string;
  shadow: DigitalShadow | undefined;
  loading: boolean;
  failed: boolean;
  lastWateredAt: string | null;
  onHydrate(): void;
}) {
  return (
    <div className="specimen-shadow">
      <SpecimenShadowSimulator
        specimen={specimen}
        name={name}
        shadow={shadow}
        loading={loading}
        failed={failed}
        lastWateredAt={lastWateredAt}
        onHydrate={onHydrate}
      />
      <GrowthCurves plantId={specimen.id} live={shadow?.vitalityScore ?? null} />
    </div>
  );
}
