import { useState, type KeyboardEvent } from "react";
import type { Specimen } from "@features/plants";
import { useTranslation } from "@core/i18n/use-translation";
import { fillTemplate } from "@core/i18n/fill-template";
import { feedingFor } from "../engine/feeding";
import { useLogCare } from "../data/log-care";
import {
  BACKFILL_DEFAULT_DAYS,
  BACKFILL_MAX_DAYS,
  backfillIso,
  clampBackfillDays,
  daysAgoLabel,
  initialFeedingMethod,
  nourishLogVars,
  type LoggableFeedingMethod,
} from "./care-log-copy";
import { CareDialog } from "./care-dialog";
import { ChipGroup } from "@features/plants";
import { fertilizerAdviceOf } from "./fertilizer-advice";
import { FeedingMethodChips } from "./feeding-method-chips";
import { Stepper } from "./amount-stepper";
import { useCareLoggingWords } from "./use-care-logging-words";
import { useLoggedNotice } from "./use-logged-notice";

type PastAction = "watering" | "feeding";

interface LogPastCareSheetProps {
  specimen: Specimen;
  onClosed(logged: boolean): void;
}

/** Care done on an earlier day, up to 60 days back, dated at the same time of day. */
export function LogPastCareSheet({ specimen, onClosed }: LogPastCareSheetProps) {
  const words = useCareLoggingWords();
  const { lang } = useTranslation("sanctuary");
  const log = useLogCare();
  const notice = useLoggedNotice();
  const [startMethod] = useState(() =>
    initialFeedingMethod(feedingFor(specimen, fertilizerAdviceOf(specimen))),
  );
  const [action, setAction] = useState<PastAction>("watering");
  const [daysAgo, setDaysAgo] = useState(BACKFILL_DEFAULT_DAYS);
  const [method, setMethod] = useState<LoggableFeedingMethod>(startMethod);
  const [logged, setLogged] = useState(false);
  // Closing after a change asks first, inside the sheet, rather than dropping the entry.
  const [asking, setAsking] = useState(false);
  const [nowMs] = useState(() => Date.now());
  const past = words.past;
  const changed =
    action !== "watering" || daysAgo !== BACKFILL_DEFAULT_DAYS || method !== startMethod;
  const dateText = new Intl.DateTimeFormat(lang, {
    weekday: "short",
    month: "short",
    day: "numeric",
  }).format(new Date(backfillIso(daysAgo, nowMs)));
  const step = (direction: 1 | -1) => setDaysAgo((days) => clampBackfillDays(days + direction));

  return (
    <CareDialog
      title={past.title}
      busy={log.isPending}
      onClosed={() => onClosed(logged)}
      onEscape={(close) => {
        if (asking) setAsking(false);
        else if (changed && !log.isPending) setAsking(true);
        else close();
      }}
    >
      {(close) => {
        const save = () => {
          const loggedAt = backfillIso(daysAgo, Date.now());
          const variables =
            action === "watering"
              ? { plantId: specimen.id, actionType: "watering", loggedAt }
              : nourishLogVars({ plantId: specimen.id, method, loggedAt });
          log.mutate(variables, {
            onSuccess: (result) => {
              setLogged(true);
              notice(
                {
                  title: action === "watering" ? past.wateringLogged : past.feedingLogged,
                  message: fillTemplate(past.backdated, { date: dateText }),
                },
                result,
              );
              close();
            },
          });
        };
        const onDayKey = (event: KeyboardEvent<HTMLDivElement>) => {
          // Left goes back in time, as the "Earlier" button on the left does.
          if (event.key === "ArrowLeft" || event.key === "ArrowDown") step(1);
          else if (event.key === "ArrowRight" || event.key === "ArrowUp") step(-1);
          else return;
          event.preventDefault();
          event.stopPropagation();
        };
        if (asking)
          return (
            <div role="group" aria-label={past.discardTitle} className="care-dialog__field">
              <p>{past.discardTitle}</p>
              <div className="specimen-dialog__actions">
                <button type="button" className="button" autoFocus onClick={() => setAsking(false)}>
                  {past.keepEditing}
                </button>
                <button type="button" className="button button--primary" onClick={close}>
                  {past.discard}
                </button>
              </div>
            </div>
          );
        return (
          <>
            <ChipGroup
              legend={past.action}
              chips={[
                { id: "watering", label: past.watering },
                { id: "feeding", label: past.feeding },
              ]}
              chosen={action}
              onChoose={(id) => setAction(id as PastAction)}
              disabled={log.isPending}
            />
            {action === "feeding" && (
              <FeedingMethodChips
                chosen={method}
                onChoose={setMethod}
                words={words.nourish}
                disabled={log.isPending}
              />
            )}
            <div onKeyDownCapture={onDayKey}>
              <Stepper
                label={past.day}
                value={`${daysAgoLabel(daysAgo, past)} · ${dateText}`}
                lessLabel={past.earlier}
                moreLabel={past.later}
                lessText={past.earlier}
                moreText={past.later}
                canLess={daysAgo < BACKFILL_MAX_DAYS}
                canMore={daysAgo > 0}
                // The stepper's "less" is further back: more days ago.
                onStep={(direction) => step(direction === -1 ? 1 : -1)}
              />
            </div>
            {log.isError && (
              <p role="alert" className="care-dialog__error">
                {words.interrupted}
              </p>
            )}
            <div className="specimen-dialog__actions">
              <button
                type="button"
                className="button"
                disabled={log.isPending}
                onClick={() => (changed ? setAsking(true) : close())}
              >
                {words.cancel}
              </button>
              <button
                type="button"
                className="button button--primary"
                onClick={save}
                disabled={log.isPending}
              >
                {log.isPending
                  ? words.saving
                  : action === "watering"
                    ? past.saveWatering
                    : past.saveFeeding}
              </button>
            </div>
          </>
        );
      }}
    </CareDialog>
  );
}
