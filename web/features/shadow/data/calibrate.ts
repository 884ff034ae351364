import { useCallback, useState } from "react";
import { qk } from "@core/data/query-keys";
import { currentSession } from "@core/data/current-session";
import { useQueryClient } from "@core/data/use-query";
import { postCalibrateSpecimen } from "@features/plants";
import { classifyCalibrateError, type CalibrateErrorCode } from "../model/calibrate-error";
import { sanctuaryShadowsKey } from "./sanctuary-shadows";

export type CalibrateStatus = "idle" | "calibrating" | "success" | "error";

export interface CalibrateState {
  status: CalibrateStatus;
  error: string | null;
  errorCode: CalibrateErrorCode | null;
}

const IDLE: CalibrateState = { status: "idle", error: null, errorCode: null };

/** "Recalibrate now": asks the model to re-run and refreshes what it changes. */
export function useCalibrateSpecimen() {
  const queryClient = useQueryClient();
  const [state, setState] = useState<CalibrateState>(IDLE);

  const calibrate = useCallback(
    async (plantId: string) => {
      const session = await currentSession().catch(() => null);
      if (!session) {
        setState({ status: "error", error: "Not signed in", errorCode: "not_signed_in" });
        return;
      }
      setState({ status: "calibrating", error: null, errorCode: null });
      try {
        await postCalibrateSpecimen(session.accessToken, plantId, session.userId);
      } catch (failure) {
        setState({
          status: "error",
          error: failure instanceof Error ? failure.message : String(failure),
          errorCode: classifyCalibrateError(failure),
        });
        return;
      }
      await Promise.all(
        [
          qk.specimen(plantId),
          qk.digitalShadow(plantId),
          ["fh", "sanctuary"],
          sanctuaryShadowsKey(session.userId),
        ].map((queryKey) => queryClient.invalidateQueries({ queryKey })),
      );
      setState({ status: "success", error: null, errorCode: null });
    },
    [queryClient],
  );

  const reset = useCallback(() => setState(IDLE), []);
  return { ...state, calibrate, reset };
}
