import { useCalibrateSpecimen } from "../data/calibrate";
import { useShadowText } from "../shadow-text";

/** "Recalibrate now", with the error in words; the last good shadow stays on screen. */
export function RecalibrateControl({ plantId }: { plantId: string }) {
  const text = useShadowText();
  const { status, errorCode, calibrate } = useCalibrateSpecimen();
  const running = status === "calibrating";
  return (
    <div className="shadow-recalibrate">
      <button
        type="button"
        className="button"
        disabled={running}
        onClick={() => void calibrate(plantId)}
      >
        {running ? text("recalibrate.running") : text("recalibrate.button")}
      </button>
      <p className="shadow-muted">{text("recalibrate.hint")}</p>
      <div role="status" aria-live="polite">
        {status === "success" && <p>{text("recalibrate.done")}</p>}
        {status === "error" && errorCode && (
          <>
            <p>
              <strong>{text("recalibrate.failed")}</strong>
            </p>
            <p>{text(`recalibrate.${errorCode}`)}</p>
          </>
        )}
      </div>
    </div>
  );
}
