import { useState } from "react";
import { fillTemplate } from "@core/i18n/fill-template";
import { feedingFor } from "../engine/feeding";
import { useLogCare } from "../data/log-care";
import {
  feedingRecommendationLabel,
  initialFeedingMethod,
  nourishLogVars,
  nourishToastMessage,
  type LoggableFeedingMethod,
} from "./care-log-copy";
import { CareDialog, CareLogActions } from "./care-dialog";
import type { CareLogDialogProps } from "./confirm-hydrate-dialog";
import { fertilizerAdviceOf } from "./fertilizer-advice";
import { FeedingMethodChips } from "./feeding-method-chips";
import { plantNameOf } from "./plant-name";
import { useCareLoggingWords } from "./use-care-logging-words";
import { useLoggedNotice } from "./use-logged-notice";

export function ConfirmNourishDialog({
  specimen,
  intervalDays = null,
  onClosed,
}: CareLogDialogProps) {
  const words = useCareLoggingWords();
  const log = useLogCare();
  const notice = useLoggedNotice();
  const name = plantNameOf(specimen);
  const [advice] = useState(() => fertilizerAdviceOf(specimen));
  const [recommendation] = useState(() => feedingFor(specimen, advice));
  const [method, setMethod] = useState<LoggableFeedingMethod>(() =>
    initialFeedingMethod(recommendation),
  );
  const [product, setProduct] = useState(advice?.product ?? "");
  const [npk, setNpk] = useState(advice?.npk ?? "");
  const [logged, setLogged] = useState(false);
  const nourish = words.nourish;

  return (
    <CareDialog
      title={fillTemplate(nourish.title, { name })}
      busy={log.isPending}
      onClosed={() => onClosed(logged)}
    >
      {(close) => {
        const confirm = () =>
          log.mutate(nourishLogVars({ plantId: specimen.id, method, product, npk }), {
            onSuccess: (result) => {
              setLogged(true);
              notice(
                {
                  title: fillTemplate(nourish.toastTitle, { name }),
                  message: nourishToastMessage(
                    result.companionLogIds.length > 0,
                    intervalDays,
                    nourish,
                  ),
                },
                result,
              );
              close();
            },
          });
        return (
          <>
            <div className={recommendation.method === "none" ? "care-dialog__warning" : undefined}>
              <p className="care-dialog__hint">{nourish.recommended}</p>
              <p>{feedingRecommendationLabel(recommendation, nourish)}</p>
              <p className="care-dialog__hint">{nourish.reasons[recommendation.reason]}</p>
            </div>
            <FeedingMethodChips
              chosen={method}
              onChoose={setMethod}
              words={nourish}
              disabled={log.isPending}
            />
            <label className="care-dialog__field">
              {nourish.product}
              <input value={product} onChange={(event) => setProduct(event.target.value)} />
            </label>
            <label className="care-dialog__field">
              {nourish.npk}
              <input value={npk} onChange={(event) => setNpk(event.target.value)} />
            </label>
            {advice && (advice.product || advice.npk) && (
              <p className="care-dialog__hint">{nourish.prefilled}</p>
            )}
            <CareLogActions
              failed={log.isError}
              busy={log.isPending}
              confirmLabel={nourish.confirm}
              onCancel={close}
              onConfirm={confirm}
            />
          </>
        );
      }}
    </CareDialog>
  );
}
