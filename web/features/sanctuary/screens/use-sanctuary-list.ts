import { useMemo } from "react";
import { useQuery } from "@core/data/use-query";
import { useTranslation } from "@core/i18n/use-translation";
import { profileQueryOptions } from "@features/account";
import { useAuth } from "@features/auth";
import {
  buildDormancyView,
  careDueFlags,
  careOptInsOf,
  DEFAULT_CARE_INTENT,
  effectiveDueFor,
  EMPTY_LEDGER,
  NO_SNOOZES,
  useCareLedger,
  useCareSnoozes,
} from "@features/care";
import { useLocations, placeNameKey, type Zone } from "@features/places";
import { useSanctuary } from "@features/plants";
import { useVitalityTrends, vitalityTrend } from "@features/shadow";
import type { FilterToken, Place } from "../model/constants";
import {
  deriveFilterCounts,
  derivePlaceCounts,
  filterAndSortSpecimens,
  matchesPlace,
  matchesQuery,
  matchesZone,
  visibleStatusChips,
  type FilterCounts,
  type PlaceOf,
} from "../model/filters";
import { sanctuaryLabels, type SanctuaryLabels } from "../model/labels";
import { presentSpecimen, type PresentedSpecimen } from "../model/present-specimen";
import { deriveRoomChips, foldRoomChips, type FoldedRoomChips } from "../model/room-chips";
import { useNow } from "./use-now";
import { useSanctuaryView, type SanctuaryViewState } from "./use-sanctuary-view";

const RESUME_DATE: Intl.DateTimeFormatOptions = { day: "numeric", month: "short" };

function placeLookup(zones: readonly Zone[] | undefined): PlaceOf {
  const byName = new Map<string, Zone["type"]>();
  for (const zone of zones ?? []) {
    const key = placeNameKey(zone.name);
    if (!byName.has(key)) byName.set(key, zone.type);
  }
  return (room) => byName.get(placeNameKey(room)) ?? null;
}

export interface SanctuaryList extends SanctuaryViewState {
  labels: SanctuaryLabels;
  sanctuary: ReturnType<typeof useSanctuary>;
  /** Undefined while they are still being read. */
  zones: readonly Zone[] | undefined;
  presented: readonly PresentedSpecimen[] | undefined;
  shown: readonly PresentedSpecimen[];
  counts: FilterCounts;
  placeCounts: Readonly<Record<Place, number>>;
  statusChips: FilterToken[];
  rooms: FoldedRoomChips;
}

/** Everything the collection screen shows, recomputed only when what it depends on changes. */
export function useSanctuaryList(): SanctuaryList {
  const { t, lang } = useTranslation("sanctuary");
  const labels = useMemo(() => sanctuaryLabels(t), [t]);
  const { user } = useAuth();
  const profile = useQuery(profileQueryOptions(user?.id)).data;
  const sanctuary = useSanctuary();
  // Cards wait for neither: until they are read, the model's own dates stand.
  const ledger = useCareLedger().data ?? EMPTY_LEDGER;
  const snoozes = useCareSnoozes().data ?? NO_SNOOZES;
  const zones = useLocations().data;
  const ids = useMemo(
    () => (sanctuary.data ?? []).map((specimen) => specimen.id),
    [sanctuary.data],
  );
  // Cards show their trend word once the snapshots arrive; the score and band stand until then.
  const trends = useVitalityTrends(ids).data;
  const nowMs = useNow();
  const viewState = useSanctuaryView(labels);
  const { view } = viewState;

  const presented = useMemo(() => {
    if (!sanctuary.data) return undefined;
    const careIntent = profile?.careIntent ?? DEFAULT_CARE_INTENT;
    const optIns = careOptInsOf(profile);
    const resumeFormat = new Intl.DateTimeFormat(lang, RESUME_DATE);
    return sanctuary.data.map((specimen) => {
      const due = effectiveDueFor(specimen, ledger, careIntent, snoozes, nowMs, optIns);
      const flags = careDueFlags(specimen, due, ledger, snoozes, nowMs);
      const dormancy = buildDormancyView(
        specimen.dormant_seasons,
        careIntent.hemisphere,
        profile?.seasonalCare ?? false,
        nowMs,
      );
      const resume = dormancy?.resume ? resumeFormat.format(Date.parse(dormancy.resume.at)) : null;
      const points = trends?.[specimen.id];
      const trend = points ? vitalityTrend(points, { live: specimen.vitality_score }) : null;
      return presentSpecimen(specimen, labels, due, flags, specimen.last_watered, trend, {
        resting: dormancy !== null,
        restingUntil: resume,
        nowMs,
      });
    });
  }, [sanctuary.data, ledger, snoozes, trends, profile, labels, lang, nowMs]);

  const placeOf = useMemo(() => placeLookup(zones), [zones]);
  const derived = useMemo(() => {
    const all = presented ?? [];
    const criteria = { ...view, placeOf };
    // The status chips count what the other filters leave, so each says what pressing it shows.
    const scoped = all.filter(
      (item) =>
        matchesQuery(item, view.query) &&
        matchesZone(item, view.zone) &&
        matchesPlace(item, view.place, placeOf),
    );
    const counts = deriveFilterCounts(scoped);
    return {
      shown: filterAndSortSpecimens(all, criteria),
      counts,
      placeCounts: derivePlaceCounts(all, placeOf),
      statusChips: visibleStatusChips(counts, view.filter),
      rooms: foldRoomChips(deriveRoomChips(all, criteria), view.zone),
    };
  }, [presented, view, placeOf]);

  return { ...viewState, labels, sanctuary, zones, presented, ...derived };
}
