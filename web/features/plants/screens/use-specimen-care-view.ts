// What the specimen's page knows about its care today: the due flags and dates of the care
// engine over the collection's ledger, snoozes and today's plan, the resting season, and the
// newest watering and repot. Until those reads answer, the engine judges from the plant's own
// log and the model's dates, and no plan holds anything back.
import { useMemo } from "react";
import { profileQueryOptions, type Hemisphere } from "@features/account";
import { useAuth } from "@features/auth";
import {
  buildDormancyView,
  DEFAULT_CARE_INTENT,
  deriveCareActions,
  useCareDayKey,
  useCareDayPlan,
  useCareLedger,
  useCareSettings,
  useCareSnoozes,
  type CareActionsView,
  type DormancyView,
} from "@features/care";
import { useQuery } from "@core/data/use-query";
import { useJournalLogs, type JournalCareLog } from "@features/shadow";
import type { Specimen } from "../model/specimen";

const ALWAYS_SHOW = {
  watering: false,
  fertilizing: false,
  photos: false,
  rotate: false,
  mist: false,
};

export interface SpecimenCareView {
  logs: readonly JournalCareLog[];
  logsLoading: boolean;
  logsFailed: boolean;
  actions: CareActionsView;
  dormancy: DormancyView | null;
  lastWateredAt: string | null;
  lastRepotAt: string | null;
  hemisphere: Hemisphere;
}

const newest = (logs: readonly JournalCareLog[], action: string) =>
  logs.find((log) => log.action_type === action)?.created_at ?? null;

export function useSpecimenCareView(specimen: Specimen, nowMs: number): SpecimenCareView {
  const { user } = useAuth();
  const profile = useQuery(profileQueryOptions(user?.id)).data;
  const journal = useJournalLogs(specimen.id);
  const logs = journal.data;
  const ledger = useCareLedger().data;
  const snoozes = useCareSnoozes().data;
  const plan = useCareDayPlan(useCareDayKey()).data;
  const { optIns } = useCareSettings();
  return useMemo(() => {
    const events = logs ?? [];
    const smart = profile
      ? {
          watering: profile.smartWatering,
          fertilizing: profile.smartFertilizing,
          photos: profile.smartPhotos,
          rotate: profile.smartRotate,
          mist: profile.smartMist,
        }
      : ALWAYS_SHOW;
    const intent = profile?.careIntent ?? DEFAULT_CARE_INTENT;
    return {
      logs: events,
      logsLoading: journal.isPending && !journal.isError,
      logsFailed: journal.isError && !logs,
      actions: deriveCareActions(
        specimen,
        specimen.shadow_state,
        events,
        smart,
        ledger?.get(specimen.id),
        intent,
        snoozes?.get(specimen.id),
        plan?.keys ?? null,
        optIns,
        nowMs,
      ),
      dormancy: buildDormancyView(
        specimen.dormant_seasons,
        intent.hemisphere,
        profile?.seasonalCare ?? false,
        nowMs,
      ),
      lastWateredAt: newest(events, "water") ?? specimen.last_watered,
      lastRepotAt: newest(events, "repot"),
      hemisphere: intent.hemisphere,
    };
  }, [
    logs,
    profile,
    specimen,
    nowMs,
    journal.isPending,
    journal.isError,
    ledger,
    snoozes,
    plan,
    optIns,
  ]);
}
